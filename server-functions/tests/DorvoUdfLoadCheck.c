/*
 * Loads DorvoUdf the way the Firebird server does, in a process with nothing of the system
 * in it (plain C, libc only), and calls its functions directly.
 *
 *   DorvoUdfLoadCheck <library>
 *
 * Prints the objects the load brought in ("loaded: <name>", one a line), then reads calls
 * from stdin, one a line: "<function>\t<argument>[\t<argument>]", and prints each result on
 * a line of its own. Text results come from a guarded allocator installed through
 * ib_util_init, as the server installs its own: a result that does not end inside the
 * buffer it was given, or a write past that buffer, stops the run.
 * Exit codes: 0 all well, 2 not loaded, 3 an entry point missing, 4 a buffer overrun,
 * 5 a bad input line.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <inttypes.h>
#include <link.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { GUARD = 64, MAX_OBJECTS = 64 };

static size_t s_lastSize;

static void* guardedAlloc(long size) {
    if (size <= 0)
        return NULL;
    unsigned char* p = malloc((size_t)size + GUARD);
    if (!p)
        return NULL;
    memset(p, 0x5A, (size_t)size + GUARD);
    s_lastSize = (size_t)size;
    return p;
}

/* The text fits its buffer and nothing was written past it. */
static int withinBuffer(const char* text, size_t size) {
    if (memchr(text, '\0', size) == NULL)
        return 0;
    for (size_t i = size; i < size + GUARD; ++i)
        if ((unsigned char)text[i] != 0x5A)
            return 0;
    return 1;
}

static int collectObjects(struct dl_phdr_info* info, size_t size, void* data) {
    (void)size;
    char** names = data;
    for (int i = 0; i < MAX_OBJECTS; ++i) {
        if (!names[i]) {
            names[i] = strdup(info->dlpi_name ? info->dlpi_name : "");
            break;
        }
    }
    return 0;
}

static int known(char** names, const char* name) {
    for (int i = 0; i < MAX_OBJECTS && names[i]; ++i)
        if (strcmp(names[i], name) == 0)
            return 1;
    return 0;
}

typedef double (*DoubleFn)(const double*, const double*);
typedef int64_t (*IntFn)(const double*, const double*);
typedef char* (*FlagFn)(const int32_t*);
typedef char* (*TextFn)(const char*);
typedef char* (*LotFn)(const int32_t*, const int32_t*);
typedef char* (*LiteralFn)(const int64_t*);

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <library>\n", argv[0]);
        return 5;
    }
    char* before[MAX_OBJECTS] = {0};
    char* after[MAX_OBJECTS] = {0};
    dl_iterate_phdr(collectObjects, before);

    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        printf("error: %s\n", dlerror());
        return 2;
    }
    dl_iterate_phdr(collectObjects, after);
    for (int i = 0; i < MAX_OBJECTS && after[i]; ++i)
        if (!known(before, after[i]))
            printf("loaded: %s\n", after[i]);

    static const char* const names[] = {
        "Percentuale",       "DIVCTRL",           "DIVINTCTRL",          "DorvoBoolYesNo",
        "DorvoBoolYesNoRev", "DorvoDecimalRTrim", "DorvoGetCodiceLotto", "DorvoIntegerToLiteral"};
    void* fn[8];
    for (int i = 0; i < 8; ++i) {
        fn[i] = dlsym(lib, names[i]);
        if (!fn[i]) {
            printf("missing: %s\n", names[i]);
            return 3;
        }
    }
    void (*init)(void* (*)(long)) = (void (*)(void* (*)(long)))dlsym(lib, "ib_util_init");
    if (!init) {
        printf("missing: ib_util_init\n");
        return 3;
    }
    init(guardedAlloc);
    fflush(stdout);

    size_t capacity = 1 << 20;
    char* line = malloc(capacity);
    while (line && fgets(line, (int)capacity, stdin)) {
        line[strcspn(line, "\r\n")] = '\0';
        if (!*line)
            continue;
        char* name = line;
        char* a = strchr(name, '\t');
        if (a)
            *a++ = '\0';
        char* b = a ? strchr(a, '\t') : NULL;
        if (b)
            *b++ = '\0';
        const char* arg1 = a ? a : "";
        const char* arg2 = b ? b : "";
        char* text = NULL;
        int k = -1;
        for (int i = 0; i < 8; ++i)
            if (strcmp(name, names[i]) == 0)
                k = i;
        s_lastSize = 0;
        switch (k) {
        case 0:
        case 1: {
            const double p = strtod(arg1, NULL), q = strtod(arg2, NULL);
            printf("%.17g\n", ((DoubleFn)fn[k])(&p, &q));
            break;
        }
        case 2: {
            const double p = strtod(arg1, NULL), q = strtod(arg2, NULL);
            printf("%" PRId64 "\n", ((IntFn)fn[k])(&p, &q));
            break;
        }
        case 3:
        case 4: {
            const int32_t flag = (int32_t)strtol(arg1, NULL, 10);
            text = ((FlagFn)fn[k])(&flag);
            break;
        }
        case 5:
            text = ((TextFn)fn[k])(arg1);
            break;
        case 6: {
            const int32_t year = (int32_t)strtol(arg1, NULL, 10), number = (int32_t)strtol(arg2, NULL, 10);
            text = ((LotFn)fn[k])(&year, &number);
            break;
        }
        case 7: {
            const int64_t value = strtoll(arg1, NULL, 10);
            text = ((LiteralFn)fn[k])(&value);
            break;
        }
        default:
            printf("bad line: %s\n", name);
            return 5;
        }
        if (k >= 3) {
            if (!text || s_lastSize == 0) {
                printf("no buffer from ib_util_malloc: %s\n", name);
                return 4;
            }
            if (!withinBuffer(text, s_lastSize)) {
                printf("overrun: %s (buffer of %zu)\n", name, s_lastSize);
                return 4;
            }
            printf("%s\n", text);
            free(text);
        }
        fflush(stdout);
    }
    free(line);
    return 0;
}
