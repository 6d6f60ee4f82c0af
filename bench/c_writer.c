/* The floor for the vector export: c_writer N OUT writes N pages the way a plain C program would,
 * with stdio: the same file structure as the export (a page object and an uncompressed content
 * stream per sheet showing 8 labels in one text block, a form drawn under them, a page tree of
 * nodes of 1,000 kids, a cross-reference table), a standard font not embedded. Prints the time
 * and the bytes a sheet. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kHeads = 8, kFanOut = 1000 };

static long *offsets;
static long objects;
static long pos; /* the file's length so far: what fprintf wrote */

#define PUT(...) (pos += fprintf(f, __VA_ARGS__))

static void begin_object(FILE *f, long number)
{
    offsets[number] = pos;
    PUT("%ld 0 obj\n", number);
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: c_writer N OUT\n");
        return 2;
    }
    const long sheets = atol(argv[1]);
    FILE *f = fopen(argv[2], "wb");
    if (!f || sheets < 1)
        return 1;
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);

    /* 1 catalog, 2 root of the page tree, 3 font, 4 form, then per node of pages the node, then
     * per sheet its page and its content. */
    const long nodes = (sheets + kFanOut - 1) / kFanOut;
    objects = 5 + nodes + 2 * sheets;
    offsets = calloc((size_t)objects, sizeof *offsets);
    if (!offsets)
        return 1;
    PUT("%%PDF-1.4\n%%\xE2\xE3\xCF\xD3\n");
    begin_object(f, 1);
    PUT("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    begin_object(f, 3);
    PUT("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>\nendobj\n");
    const char form[] = "0.9 g 36 36 540 720 re f\n";
    begin_object(f, 4);
    PUT("<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Length %zu >>\nstream\n%s\nendstream\nendobj\n",
            sizeof form - 1, form);

    char content[1024];
    long next = 5 + nodes;
    for (long node = 0; node < nodes; ++node) {
        const long first = node * kFanOut;
        const long last = first + kFanOut < sheets ? first + kFanOut : sheets;
        for (long s = first; s < last; ++s) {
            const long page = next++, stream = next++;
            int n = snprintf(content, sizeof content, "/X1 Do\nBT\n/F1 21 Tf\n1 0 0 1 9 755.2867 Tm\n");
            for (int h = 0; h < kHeads; ++h)
                n += snprintf(content + n, sizeof content - (size_t)n, "%s(No. %05ld) Tj\n",
                              h ? "9 -18 Td\n" : "", (1000L * h + s + 1) % 100000);
            n += snprintf(content + n, sizeof content - (size_t)n, "ET\n");
            begin_object(f, page);
            PUT("<< /Type /Page /Parent %ld 0 R /Contents %ld 0 R >>\nendobj\n", 5 + node, stream);
            begin_object(f, stream);
            PUT("<< /Length %d >>\nstream\n%s\nendstream\nendobj\n", n, content);
        }
        begin_object(f, 5 + node);
        PUT("<< /Type /Pages /Parent 2 0 R /Count %ld /Kids [", last - first);
        for (long s = first; s < last; ++s)
            PUT("%ld 0 R ", 5 + nodes + 2 * s);
        PUT("] >>\nendobj\n");
    }
    begin_object(f, 2);
    PUT("<< /Type /Pages /Count %ld /Kids [", sheets);
    for (long node = 0; node < nodes; ++node)
        PUT("%ld 0 R ", 5 + node);
    PUT("] /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> /XObject << /X1 4 0 R >> >> >>\nendobj\n");

    const long xref = pos;
    PUT("xref\n0 %ld\n0000000000 65535 f \n", objects);
    for (long i = 1; i < objects; ++i)
        PUT("%010ld 00000 n \n", offsets[i]);
    PUT("trailer\n<< /Size %ld /Root 1 0 R >>\nstartxref\n%ld\n%%%%EOF\n", objects, xref);
    const long size = pos;
    if (fclose(f) != 0)
        return 1;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double seconds = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
    printf("c      %ld sheets: %.2f s, output %.2f MB, %.0f bytes a sheet\n", sheets, seconds, size / 1e6,
           (double)size / (double)sheets);
    free(offsets);
    return 0;
}
