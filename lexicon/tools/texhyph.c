/* libhyphen with the Czech TeX patterns, for comparison with the module.
 *
 *   texhyph PATTERNS.dic
 *       stdin: one ISO-8859-2 lower-case word a line (the patterns' encoding); stdout: the
 *       word with '-' at every point the patterns allow, minimums 1/1 (the caller applies
 *       its own, the same as for the module).
 *   texhyph PATTERNS.dic bench
 *       stdin: words as above; hyphenates them over and over for about a second and prints
 *       the words per second (for orientation, not a benchmark). */
#include <hyphen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* One word's points into `hyphens`; 0 on success. */
static int Divide(HyphenDict *dict, const char *word, int n, char *hyphens) {
    char **rep = NULL;
    int *pos = NULL, *cut = NULL;
    int rc = hnj_hyphen_hyphenate3(dict, word, n, hyphens, NULL, &rep, &pos, &cut, 1, 1, 1, 1);
    if (rep) {
        for (int i = 0; i < n; ++i) free(rep[i]);
        free(rep);
        free(pos);
        free(cut);
    }
    return rc;
}

static int Bench(HyphenDict *dict) {
    static char words[200000][64];
    int count = 0;
    char line[256], hyphens[300];
    while (count < 200000 && fgets(line, sizeof line, stdin)) {
        size_t n = strcspn(line, "\r\n");
        if (n == 0 || n > 63) continue;
        line[n] = 0;
        memcpy(words[count++], line, n + 1);
    }
    if (count == 0) return 1;
    double start = Now(), seconds = 0;
    long long done = 0;
    while (seconds < 1.0) {
        for (int i = 0; i < count; ++i) Divide(dict, words[i], (int)strlen(words[i]), hyphens);
        done += count;
        seconds = Now() - start;
    }
    printf("%.0f\n", (double)done / seconds);
    return 0;
}

int main(int argc, char **argv) {
    if (argc != 2 && !(argc == 3 && strcmp(argv[2], "bench") == 0)) {
        fprintf(stderr, "usage: texhyph PATTERNS.dic [bench]\n");
        return 2;
    }
    HyphenDict *dict = hnj_hyphen_load(argv[1]);
    if (!dict) {
        fprintf(stderr, "texhyph: cannot load %s\n", argv[1]);
        return 1;
    }
    if (argc == 3) {
        int rc = Bench(dict);
        hnj_hyphen_free(dict);
        return rc;
    }
    char word[256], hyphens[300], out[600];
    while (fgets(word, sizeof word, stdin)) {
        size_t n = strcspn(word, "\r\n");
        word[n] = 0;
        size_t o = 0;
        if (n > 0 && !Divide(dict, word, (int)n, hyphens)) {
            for (size_t i = 0; i < n; ++i) {
                out[o++] = word[i];
                if ((hyphens[i] - '0') % 2 == 1 && i + 1 < n) out[o++] = '-';
            }
        } else {
            memcpy(out, word, n);
            o = n;
        }
        out[o] = 0;
        puts(out);
    }
    hnj_hyphen_free(dict);
    return 0;
}
