# The module before its lexicon index was sized to the lexicon: what bench/identity.sh
# compares with by default, and whose lexicon (6,946 entries) has a row of the scaling table.
# Sourced by the bench scripts.
baseline_commit=e19617e
baseline_lexicon=$baseline_commit-6946
