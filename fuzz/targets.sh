# Sourced by fuzz/run.sh and fuzz/long_run.sh: the fuzz targets, the longest input worth
# trying for each (the word path reads 1161 bytes at most), their seeds, and the options
# every run passes to libFuzzer. lexicon_entries is the loader's harness with the
# structure-aware mutator (lexicon_mutator.cpp) and starts from the loader's seeds.
fuzz_targets=(lexicon_loader lexicon_entries word_path export_sequence word_start_diff project_lexicon_diff)
declare -A fuzz_max_len=([lexicon_loader]=8192 [lexicon_entries]=8192 [word_path]=1200 [export_sequence]=512
    [word_start_diff]=4200 [project_lexicon_diff]=256)

# fuzz_seeds TARGET: the directory of its committed seeds.
fuzz_seeds() {
    case $1 in
        lexicon_entries) echo "$FUZZ_ROOT/fuzz/corpus/lexicon_loader" ;;
        *) echo "$FUZZ_ROOT/fuzz/corpus/$1" ;;
    esac
}

# fuzz_options TARGET ARTIFACT_DIR: the options shared by the short and the long runs.
fuzz_options() {
    printf '%s\n' -timeout=10 -rss_limit_mb=2048 "-max_len=${fuzz_max_len[$1]}" \
        "-dict=$FUZZ_ROOT/fuzz/hyplam.dict" -print_final_stats=1 "-artifact_prefix=$2/"
}
