# Sourced by fuzz/run.sh and fuzz/long_run.sh: the fuzz targets, the longest input worth
# trying for each (the word path reads 1161 bytes at most), and the options every run
# passes to libFuzzer.
fuzz_targets=(lexicon_loader word_path export_sequence word_start_diff project_lexicon_diff)
declare -A fuzz_max_len=([lexicon_loader]=8192 [word_path]=1200 [export_sequence]=512 [word_start_diff]=4200
    [project_lexicon_diff]=256)

# fuzz_options TARGET ARTIFACT_DIR: the options shared by the short and the long runs.
fuzz_options() {
    printf '%s\n' -timeout=10 -rss_limit_mb=2048 "-max_len=${fuzz_max_len[$1]}" \
        "-dict=$FUZZ_ROOT/fuzz/hyplam.dict" -print_final_stats=1 "-artifact_prefix=$2/"
}
