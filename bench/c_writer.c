/* The floor for the text export: c_writer MODEL N OUT writes the file that the export writes for
 * N sheets of a job, as straightforward C with stdio and zlib would. MODEL is the export of the
 * same job's first sheets (enough of them that the font holds every digit); from it come the bytes
 * that do not change from sheet to sheet: the background form with its resources, the font objects,
 * the page tree's inherited entries, the document information, and the first sheet's content, whose
 * labels' digits are then counted on.
 *
 * The same structure as the export: a sheet's content stream uncompressed, its page dictionary
 * packed with 199 others into an object stream at zlib level 1, page tree nodes of 1,000 kids
 * written as they fill, a cross-reference stream at level 1. The copied objects keep their
 * numbers; the writer numbers its own from the model's /Size on, so the model's catalog, page
 * tree, sheets and tables become free entries. Prints the time and the bytes a sheet. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <zlib.h>

/* These limits size fixed arrays. kPackedPerStream bounds packed_number, kMaxFields bounds the
   digit runs (pieces holds one more, for the tail) and kMaxLevels bounds levels. kFanOut is the
   size at which a page tree node closes, and also the most sheets the model itself may have. */
enum
{
    kPackedPerStream = 200,
    kFanOut = 1000,
    kMaxFields = 64,
    kMaxLevels = 8
};

static void die(const char *why)
{
    fprintf(stderr, "c_writer: %s\n", why);
    exit(1);
}

/* ---- growing byte buffers ---- */

typedef struct
{
    char *data;
    size_t size, room;
} Buf;

/* Makes room for `more` bytes past size without changing size. Room starts at 4,096 and doubles:
   with 4,000 bytes held, asking for 200 more gives 8,192. The data may move, so a pointer into it
   must be taken again after each call. */
static void buf_room(Buf *b, size_t more)
{
    if (b->size + more <= b->room)
        return;
    size_t room = b->room ? b->room : 4096;
    while (room < b->size + more)
        room *= 2;
    b->data = realloc(b->data, room);
    if (!b->data)
        die("out of memory");
    b->room = room;
}

static void buf_add(Buf *b, const void *data, size_t size)
{
    buf_room(b, size);
    memcpy(b->data + b->size, data, size);
    b->size += size;
}

static void buf_str(Buf *b, const char *s)
{
    buf_add(b, s, strlen(s));
}

/* Zero-padded to at least `width` digits. */
static void buf_num(Buf *b, uint64_t v, int width)
{
    /* A 64-bit value has at most 20 digits, and the widths passed in stay within 18. The digits
       come out lowest first and are copied in reverse: 42 at width 5 is collected as 24000 and
       stored as 00042. */
    char digits[24];
    int n = 0;
    /* The body runs once even for zero, so 0 gives one digit rather than none. */
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (n < width)
        digits[n++] = '0';
    buf_room(b, (size_t)n);
    while (n)
        b->data[b->size++] = digits[--n];
}

/* ---- reading the model ---- */

static char *model;
static size_t model_size;

/* One row of the model's cross-reference table. Type 1 is an object at a file offset; type 2 is
   packed in an object stream, at position `index` in it. */
typedef struct
{
    unsigned type;
    uint64_t where; /* offset, or the object stream's number */
    unsigned index;
} Entry;

static Entry *model_entries;
static long model_count, model_root, model_info, model_xref;

/* Compares raw bytes up to `end`, since the model holds binary data that may contain zeros. Gives
   the first match, or NULL. */
static const char *find(const char *from, const char *end, const char *what)
{
    const size_t n = strlen(what);
    for (const char *p = from; p + n <= end; ++p)
        if (memcmp(p, what, n) == 0)
            return p;
    return NULL;
}

/* Gives -1 when the key is absent, which callers test for. The keys carry their trailing space, so
   "/Length " does not match "/Length1 ". */
static long number_after(const char *from, const char *end, const char *key)
{
    const char *p = find(from, end, key);
    if (!p)
        return -1;
    return strtol(p + strlen(key), NULL, 10);
}

/* Appends to what `out` already holds, at most 64 KB a turn. Input that ends early makes inflate
   report no progress, which is neither of the two accepted results, so the loop dies rather than
   spinning. */
static void inflate_all(const char *data, size_t size, Buf *out)
{
    z_stream z;
    memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK)
        die("zlib");
    z.next_in = (Bytef *)data;
    z.avail_in = (uInt)size;
    int status;
    do {
        buf_room(out, 65536);
        z.next_out = (Bytef *)out->data + out->size;
        z.avail_out = 65536;
        status = inflate(&z, Z_NO_FLUSH);
        out->size += 65536 - z.avail_out;
        if (status != Z_OK && status != Z_STREAM_END)
            die("the model has a broken stream");
    } while (status != Z_STREAM_END);
    inflateEnd(&z);
}

/* A direct object of the model: where its bytes begin and end (from "N 0 obj" to the next object).
 */
static const char *object_at(long number, const char **end)
{
    /* Only a type 1 entry has an offset of its own; packed and free objects are refused here. */
    if (number <= 0 || number >= model_count || model_entries[number].type != 1)
        die("the model lacks an object it names");
    const uint64_t at = model_entries[number].where;
    /* The table is in number order, not file order, so the end is found by scanning for the
       smallest offset above this one. The object that lies last runs to the end of the file. */
    uint64_t next = model_size;
    for (long i = 0; i < model_count; ++i)
        if (model_entries[i].type == 1 && model_entries[i].where > at &&
            model_entries[i].where < next)
            next = model_entries[i].where;
    *end = model + next;
    return model + at;
}

/* A stream object's dictionary and data (decoded when it is deflated). */
static void stream_of(long number, const char **dict, const char **dict_end, Buf *data)
{
    const char *end;
    const char *p = object_at(number, &end);
    /* The match is 10 bytes long, which is why the data starts at s + 10 here and in read_model. */
    const char *s = find(p, end, ">>\nstream\n");
    if (!s)
        die("the model's stream has no data");
    const long length = number_after(p, s, "/Length ");
    if (length < 0 || s + 10 + length > end)
        die("the model's stream has a wrong length");
    *dict = p;
    *dict_end = s;
    if (find(p, s, "/FlateDecode"))
        inflate_all(s + 10, (size_t)length, data);
    else
        buf_add(data, s + 10, (size_t)length);
}

/* Fills model, model_entries and the model_ numbers that object_at and stream_of rely on, so it
   has to run before either. The file stays in memory until main ends, because the copied objects
   are written straight from it. */
static void read_model(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        die("cannot open the model");
    fseek(f, 0, SEEK_END);
    model_size = (size_t)ftell(f);
    fseek(f, 0, SEEK_SET);
    model = malloc(model_size + 1);
    if (!model || fread(model, 1, model_size, f) != model_size)
        die("cannot read the model");
    /* The terminator stops strtol and strtoull at the end of the file when a number is the last
       thing in it. */
    model[model_size] = 0;
    fclose(f);

    const char *end = model + model_size;
    const char *sx = NULL;
    /* Keeps the last match, since the final startxref is the one that counts in a PDF. */
    for (const char *p = model; (p = find(p, end, "startxref\n")); ++p)
        sx = p;
    if (!sx)
        die("the model has no startxref");
    const uint64_t xref = strtoull(sx + 10, NULL, 10);
    if (xref >= model_size)
        die("the model's startxref is wrong");
    const char *x = model + xref;
    const char *s = find(x, end, ">>\nstream\n");
    if (!s)
        die("the model has no cross-reference stream");
    model_count = number_after(x, s, "/Size ");
    model_root = number_after(x, s, "/Root ");
    model_info = number_after(x, s, "/Info ");
    const char *w = find(x, s, "/W[");
    const long length = number_after(x, s, "/Length ");
    /* Without /Index the rows cover objects 0 to /Size - 1 in order, which lets row i be read as
       object i below. */
    if (model_count < 1 || !w || length < 0 || find(x, s, "/Index"))
        die("the model's cross-reference stream is not as the export writes it");
    int widths[3];
    char *q = (char *)w + 3;
    /* Each strtol moves q past the number it read, so the three widths are taken in turn. */
    for (int i = 0; i < 3; ++i)
        widths[i] = (int)strtol(q, &q, 10);
    Buf rows = {0};
    if (find(x, s, "/FlateDecode"))
        inflate_all(s + 10, (size_t)length, &rows);
    else
        buf_add(&rows, s + 10, (size_t)length);
    const size_t row = (size_t)(widths[0] + widths[1] + widths[2]);
    if (rows.size < row * (size_t)model_count)
        die("the model's cross-reference stream is short");
    model_entries = calloc((size_t)model_count, sizeof *model_entries);
    for (long i = 0; i < model_count; ++i) {
        const unsigned char *r = (const unsigned char *)rows.data + row * (size_t)i;
        uint64_t v[3] = {0, 0, 0};
        /* Each field is a big-endian number of widths[k] bytes: the bytes 01 02 give 258. A width
           of zero leaves the field 0. */
        for (int k = 0, at = 0; k < 3; at += widths[k++])
            for (int j = 0; j < widths[k]; ++j)
                v[k] = v[k] << 8 | r[at + j];
        model_entries[i].type = (unsigned)v[0];
        model_entries[i].where = v[1];
        model_entries[i].index = (unsigned)v[2];
        /* Checked once here, so that object_at can add the offset to `model` without a test of its
           own. */
        if (model_entries[i].type == 1 && model_entries[i].where >= model_size)
            die("the model's cross-references point past its end");
    }
    free(rows.data);
    /* The cross-reference stream is itself an object, and its text begins with its number. main
       needs it to leave that object out of the copy. */
    model_xref = strtol(x, NULL, 10);
}

/* ---- the numbered content ---- */

/* The first sheet's content cut at the digit runs inside its strings: field k is printed between
 * piece k and piece k + 1, counting on from the first sheet's value. */
static Buf pieces[kMaxFields + 1];
static uint64_t field_value[kMaxFields];
static int field_width[kMaxFields];
static int fields;

/* Fills pieces, field_value and field_width. The content "(No. 00017) Tj" gives the piece "(No. ",
   the value 17 at width 5 and the piece ") Tj"; the sheet three further on then prints 00020.
   Digits outside strings, such as coordinates, stay in the pieces. */
static void cut_content(const char *data, size_t size)
{
    int depth = 0; /* inside a literal string */
    size_t from = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        /* The character after a backslash is skipped, so an escaped parenthesis does not change
           the depth. */
        if (depth && c == '\\') {
            ++i;
        } else if (c == '(') {
            /* Literal strings may hold balanced parentheses, so the depth is counted rather than
               kept as a flag. */
            ++depth;
        } else if (depth && c == ')') {
            --depth;
        } else if (depth && c >= '0' && c <= '9') {
            /* A run is cut at 18 digits, which keeps the value well inside 64 bits. */
            size_t j = i;
            uint64_t v = 0;
            while (j < size && data[j] >= '0' && data[j] <= '9' && j - i < 18)
                v = v * 10 + (uint64_t)(data[j++] - '0');
            if (fields == kMaxFields)
                die("the model's sheet has too many numbers");
            buf_add(&pieces[fields], data + from, i - from);
            field_value[fields] = v;
            /* The width keeps the leading zeros, which the value alone would lose. */
            field_width[fields] = (int)(j - i);
            ++fields;
            from = j;
            /* The loop's own ++i then lands on the first character after the run. */
            i = j - 1;
        }
    }
    /* The tail after the last run is always stored, so there is one more piece than there are
       fields, even when there are none. */
    buf_add(&pieces[fields], data + from, size - from);
}

/* ---- writing ---- */

static FILE *out;
/* Bytes written so far. Only put advances it, and the cross-references take their offsets from it,
   so all output has to go through put. */
static uint64_t pos;

/* The cross-references, in blocks of 65,536 entries: type in the top 2 bits, offset or stream in
 * the next 46, index in the last 16. */
enum
{
    kBlockBits = 16,
    kBlock = 1 << kBlockBits
};
/* Adding a block moves only this array of pointers, never the entries themselves. `count` is both
   the number of entries and the next free object number. */
static uint64_t **blocks;
static long count, nblocks;

#define ENTRY(i) blocks[(i) >> kBlockBits][(i) & (kBlock - 1)]

static void put(const void *data, size_t size)
{
    if (size && fwrite(data, 1, size, out) != size)
        die("cannot write the output");
    pos += size;
}

/* Hands out the next object number before the object is written, which lets a page name its parent
   and its content ahead of time. A new block is added whenever count reaches a multiple of 65,536. */
static long reserve(void)
{
    if ((count & (kBlock - 1)) == 0) {
        blocks = realloc(blocks, (size_t)(nblocks + 1) * sizeof *blocks);
        if (!blocks || !(blocks[nblocks] = malloc(kBlock * sizeof **blocks)))
            die("out of memory");
        ++nblocks;
    }
    /* Zero reads as type 0, so a number that never gets set_entry is written out as a free entry. */
    ENTRY(count) = 0;
    return count++;
}

/* The entry is grown into existence first if the number has not been reserved yet. */
static void set_entry(long number, unsigned type, uint64_t where, unsigned index)
{
    while (number >= count)
        reserve();
    ENTRY(number) = (uint64_t)type << 62 | (where & ((UINT64_C(1) << 46) - 1)) << 16 | index;
}

/* Scratch for object headers, emptied by each user before it is filled. It must have been written
   out before the next object begins. */
static Buf head;

/* Records the current offset before writing anything, so the cross-reference points at the
   object's number. */
static void begin_object(long number)
{
    set_entry(number, 1, pos, 0);
    head.size = 0;
    buf_num(&head, (uint64_t)number, 0);
    buf_str(&head, " 0 obj\n");
    put(head.data, head.size);
}

static void write_object(long number, const char *body, size_t size)
{
    begin_object(number);
    put(body, size);
    put("\nendobj\n", 8);
}

/* `entries_` goes into the dictionary ahead of /Length and may be empty. Sheets pass it empty, so
   their dictionaries hold only /Length, the same form main uses to recognise the model's sheets. */
static void write_stream(long number, const char *entries_, const char *data, size_t size)
{
    set_entry(number, 1, pos, 0);
    head.size = 0;
    buf_num(&head, (uint64_t)number, 0);
    buf_str(&head, " 0 obj\n<<");
    buf_str(&head, entries_);
    buf_str(&head, "/Length ");
    buf_num(&head, size, 0);
    buf_str(&head, ">>\nstream\n");
    put(head.data, head.size);
    put(data, size);
    put("\nendstream\nendobj\n", 18);
}

/* One deflate state serves all the object streams and the cross-reference stream in turn. It is
   set up once in main and reset before each stream, so two streams can't be compressed at the same
   time. */
static z_stream z;

/* Appends the compressed `data` to `packed`; `last` ends the zlib stream. */
static void deflate_more(const char *data, size_t size, int last, Buf *packed)
{
    z.next_in = (Bytef *)data;
    z.avail_in = (uInt)size;
    int status;
    do {
        buf_room(packed, deflateBound(&z, z.avail_in) + 64);
        z.next_out = (Bytef *)packed->data + packed->size;
        const size_t avail = packed->room - packed->size;
        z.avail_out = (uInt)avail;
        /* Without `last`, the call is done when the input is used up, though zlib may still hold
           output back. With it, the loop goes on until the stream's end has been written. */
        status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        packed->size += avail - z.avail_out;
        if (status == Z_STREAM_ERROR)
            die("zlib");
    } while (last ? status != Z_STREAM_END : z.avail_in > 0);
}

/* Compresses a followed by b as one zlib stream, so the header and the objects need not be joined
   in memory first. The previous contents of `packed` are dropped. */
static void deflate_pieces(const char *a, size_t na, const char *b, size_t nb, Buf *packed)
{
    packed->size = 0;
    if (deflateReset(&z) != Z_OK)
        die("zlib");
    deflate_more(a, na, 0, packed);
    deflate_more(b, nb, 1, packed);
}

/* The object stream being gathered: the bodies, one to a line, and in packed_number the object
   number of each line. packed_header and packed_data are scratch for flush_packed. */
static Buf packed_objects, packed_header, packed_data;
static long packed_number[kPackedPerStream];
static int packed;

/* Writes the gathered objects as one object stream and empties the batch. write_packed calls it
   when the batch is full and main once more for the rest; with nothing gathered it does nothing
   and uses no number. */
static void flush_packed(void)
{
    if (!packed)
        return;
    const long stream = reserve();
    packed_header.size = 0;
    size_t at = 0;
    const char *p = packed_objects.data;
    for (int i = 0; i < packed; ++i) {
        /* The header is a pair for each object, its number and its offset from the first body.
           Bodies of 40 and 41 bytes, each with a newline, start at 0 and 41. */
        buf_num(&packed_header, (uint64_t)packed_number[i], 0);
        buf_str(&packed_header, " ");
        buf_num(&packed_header, at, 0);
        buf_str(&packed_header, " ");
        /* Only now does a packed object get its entry, as the stream's number is not known
           earlier. */
        set_entry(packed_number[i], 2, (uint64_t)stream, (unsigned)i);
        /* The newline marks where the next body starts, so a packed body must not contain one
           itself. */
        const char *nl = memchr(p + at, '\n', packed_objects.size - at);
        at = (size_t)(nl - p) + 1;
    }
    deflate_pieces(packed_header.data, packed_header.size, packed_objects.data, packed_objects.size,
                   &packed_data);
    char dict[96];
    /* /First is the length of the header, since the bodies follow it directly in the decoded data. */
    snprintf(dict, sizeof dict, "/Type/ObjStm/N %d/First %zu/Filter/FlateDecode", packed,
             packed_header.size);
    write_stream(stream, dict, packed_data.data, packed_data.size);
    packed_objects.size = 0;
    packed = 0;
}

static void write_packed(long number, const char *body, size_t size)
{
    packed_number[packed++] = number;
    buf_add(&packed_objects, body, size);
    buf_add(&packed_objects, "\n", 1);
    if (packed == kPackedPerStream)
        flush_packed();
}

/* The page tree: only the open node of each level is held. */
typedef struct
{
    long node;
    long *kids;
    int nkids;
    uint64_t count;
} Level;

static Level levels[kMaxLevels];
static int depth;

/* Reserves the number of a level's open node on first use. Children can then name their parent
   long before it is written, and a node that gets no children takes no number. */
static long node_at(int level)
{
    if (!levels[level].node)
        levels[level].node = reserve();
    return levels[level].node;
}

static Buf node_body;

static void kids_list(const Level *l)
{
    for (int i = 0; i < l->nkids; ++i) {
        buf_num(&node_body, (uint64_t)l->kids[i], 0);
        buf_str(&node_body, " 0 R ");
    }
}

/* Writes the level's open node, hands it to the level above as a kid and clears the level for the
   next node. The topmost level must not be passed in, as it has no parent; main writes that one
   itself. */
static void close_level(int level)
{
    Level *l = &levels[level];
    const long parent = node_at(level + 1);
    node_body.size = 0;
    buf_str(&node_body, "<< /Type /Pages /Parent ");
    buf_num(&node_body, (uint64_t)parent, 0);
    buf_str(&node_body, " 0 R /Kids [");
    kids_list(l);
    buf_str(&node_body, "] /Count ");
    buf_num(&node_body, l->count, 0);
    buf_str(&node_body, " >>");
    write_object(l->node, node_body.data, node_body.size);
    Level *up = &levels[level + 1];
    up->kids[up->nkids++] = l->node;
    /* /Count is the number of pages below a node, not of its direct kids, so the sums are passed
       upwards. */
    up->count += l->count;
    l->node = 0;
    l->nkids = 0;
    l->count = 0;
    /* A parent that is now full closes in turn, unless it is the root, which stays open until the
       end. */
    if (up->nkids >= kFanOut && level + 2 < depth)
        close_level(level + 1);
}

static void tree_add(long page)
{
    levels[0].kids[levels[0].nkids++] = page;
    ++levels[0].count;
    /* With a single level, level 0 is the root and stays open even when it is full. */
    if (levels[0].nkids >= kFanOut && depth > 1)
        close_level(0);
}

/* Orders object numbers by their place in the model file. qsort passes no context, so it reads the
   global table. */
static int by_offset(const void *a, const void *b)
{
    const uint64_t x = model_entries[*(const long *)a].where,
                   y = model_entries[*(const long *)b].where;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: c_writer MODEL N OUT\n");
        return 2;
    }
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const long long sheets = atoll(argv[2]);
    if (sheets < 1)
        die("N must be at least 1");
    read_model(argv[1]);

    /* What the model's first sheet is made of: catalog, page tree root, page, content. */
    const char *end;
    const char *p = object_at(model_root, &end);
    const long tree = number_after(p, end, "/Pages ");
    p = object_at(tree, &end);
    const char *kids = find(p, end, "/Kids [");
    const char *count_at = find(p, end, "/Count ");
    /* A root with more sheets than one node holds would have nodes, not pages, as kids, and the
       first kid is taken to be a page below. */
    if (!kids || !count_at || strtol(count_at + 7, NULL, 10) > kFanOut)
        die("the model's page tree is not one node");
    const long page = strtol(kids + 7, NULL, 10);
    /* The entries the pages inherit: after /Count n up to the root's closing ">>". */
    char *inherited_at;
    strtol(count_at + 7, &inherited_at, 10);
    /* Steps back from endobj to the last closing bracket, then drops the two characters of ">>"
       and any spaces before them. What is left is written into the new root after its own /Count. */
    const char *close = find(inherited_at, end, "\nendobj");
    while (close && close > inherited_at && close[-1] != '>')
        --close;
    if (!close || close - inherited_at < 2)
        die("the model's page tree is not as the export writes it");
    close -= 2;
    while (close > inherited_at && close[-1] == ' ')
        --close;
    Buf inherited = {0};
    buf_add(&inherited, inherited_at, (size_t)(close - inherited_at));
    if (page <= 0 || page >= model_count || model_entries[page].type != 2)
        die("the model's page is not packed");
    const char *dict, *dict_end;
    Buf stm = {0};
    stream_of((long)model_entries[page].where, &dict, &dict_end, &stm);
    const long first = number_after(dict, dict_end, "/First ");
    char *q = stm.data;
    long page_at = -1;
    /* The header is pairs of number and offset, read up to the page's own position. With "7 0 9
       41" and index 1 the loop ends with page_at 41, counted from /First. */
    for (unsigned i = 0; i <= model_entries[page].index; ++i) {
        strtol(q, &q, 10);
        page_at = strtol(q, &q, 10);
    }
    if (first < 0 || page_at < 0 || (size_t)(first + page_at) >= stm.size)
        die("the model's object stream is not as the export writes it");
    const char *page_dict = stm.data + first + page_at;
    const long content = number_after(page_dict, stm.data + stm.size, "/Contents ");
    Buf data = {0};
    stream_of(content, &dict, &dict_end, &data);
    cut_content(data.data, data.size);
    Buf info = {0};
    if (model_info > 0) {
        p = object_at(model_info, &end);
        const char *body = find(p, end, "obj\n");
        const char *body_end = body ? find(body + 4, end, "\nendobj\n") : NULL;
        if (!body_end)
            die("the model's document information is not as the export writes it");
        buf_add(&info, body + 4, (size_t)(body_end - body - 4));
    }

    /* The objects copied as they are: all the model's direct objects but its own catalog, tree,
     * page content, information, object streams and cross-references. Those before the first
     * sheet's content go first, the rest (the fonts) after the last sheet, as the export writes
     * them. */
    long *copied = malloc((size_t)model_count * sizeof *copied);
    int ncopied = 0, before = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 1; i < model_count; ++i) {
            if (model_entries[i].type != 1 || i == model_root || i == tree || i == content ||
                i == model_info || i == model_xref)
                continue;
            const char *e;
            const char *o = object_at(i, &e);
            const char *s = find(o, e, "stream\n");
            if (s && find(o, s, "/Type/ObjStm"))
                continue;
            const char *d = find(o, e, "obj\n");
            if (d && strncmp(d + 4, "<</Length ", 10) == 0)
                continue; /* a sheet's content: the export writes it without other entries */
            const int early = model_entries[i].where < model_entries[content].where;
            if (early == (pass == 0))
                copied[ncopied++] = i;
        }
    /* `before` is the number of objects that lie ahead of the first sheet's content. It splits the
       array into two parts that are sorted separately, so each part keeps the model's file order. */
    for (int i = 0; i < ncopied; ++i)
        if (model_entries[copied[i]].where < model_entries[content].where)
            ++before;
    qsort(copied, (size_t)before, sizeof *copied, by_offset);
    qsort(copied + before, (size_t)(ncopied - before), sizeof *copied, by_offset);

    out = fopen(argv[3], "wb");
    if (!out)
        die("cannot open the output");
    static char buffer[256 * 1024];
    /* The buffer has to be set before the first write and must last until fclose. */
    setvbuf(out, buffer, _IOFBF, sizeof buffer);
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        die("zlib");

    /* The second line is a comment of bytes above 127, the customary sign to other programs that a
       PDF holds binary data. */
    put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n", 15);
    /* Takes up all the model's numbers first, so that no reserve below can give out one that a
       copied object keeps. */
    while (count < model_count)
        reserve();
    for (int i = 0; i < before; ++i) {
        const char *e;
        const char *o = object_at(copied[i], &e);
        /* The object keeps its number and its bytes, and only the offset is new. The span from
           object_at includes its endobj. */
        set_entry(copied[i], 1, pos, 0);
        put(o, (size_t)(e - o));
    }

    const long catalog = reserve();
    /* Finds the fewest levels that hold all sheets: 1,000 sheets need one, 1,001 need two, and
       2,500,000 need three, as 1,000 times 1,000 is too few. The test before multiplying keeps
       reach from overflowing. */
    depth = 1;
    for (long long reach = kFanOut; reach < sheets; ++depth)
        reach = reach > INT64_MAX / kFanOut ? INT64_MAX : reach * kFanOut;
    if (depth > kMaxLevels)
        die("too many sheets");
    for (int i = 0; i < depth; ++i)
        levels[i].kids = malloc(kFanOut * sizeof(long) + sizeof(long));
    /* The root's number is fixed before the first sheet. With one level the pages name it as their
       parent directly, through node_at(0). */
    levels[depth - 1].node = reserve();
    const long root = levels[depth - 1].node;

    Buf sheet = {0}, page_body = {0};
    for (long long s = 0; s < sheets; ++s) {
        const long pg = reserve();
        page_body.size = 0;
        buf_str(&page_body, "<</Type/Page/Parent ");
        /* The parent is asked for before tree_add, which may close the node and clear its number. */
        buf_num(&page_body, (uint64_t)node_at(0), 0);
        buf_str(&page_body, " 0 R/Contents ");
        const long contents = reserve();
        buf_num(&page_body, (uint64_t)contents, 0);
        buf_str(&page_body, " 0 R>>");
        sheet.size = 0;
        for (int k = 0; k < fields; ++k) {
            buf_add(&sheet, pieces[k].data, pieces[k].size);
            /* Each field counts on by one a sheet, at least as wide as in the model: 00999 becomes
               01000, and 999 at width 3 grows to 1000. */
            buf_num(&sheet, field_value[k] + (uint64_t)s, field_width[k]);
        }
        buf_add(&sheet, pieces[fields].data, pieces[fields].size);
        write_stream(contents, "", sheet.data, sheet.size);
        write_packed(pg, page_body.data, page_body.size);
        tree_add(pg);
    }

    for (int i = before; i < ncopied; ++i) {
        const char *e;
        const char *o = object_at(copied[i], &e);
        set_entry(copied[i], 1, pos, 0);
        put(o, (size_t)(e - o));
    }
    /* Closes the part-filled nodes from the bottom up, since closing one adds a kid to the level
       above. A level that has just closed in full has no kids and is passed over. */
    for (int level = 0; level + 1 < depth; ++level)
        if (levels[level].nkids)
            close_level(level);
    node_body.size = 0;
    buf_str(&node_body, "<< /Type /Pages /Kids [");
    kids_list(&levels[depth - 1]);
    buf_str(&node_body, "] /Count ");
    buf_num(&node_body, levels[depth - 1].count, 0);
    buf_str(&node_body, " ");
    buf_add(&node_body, inherited.data, inherited.size);
    buf_str(&node_body, " >>");
    /* The root comes after all the other nodes because its kids and /Count are complete only now. */
    write_object(root, node_body.data, node_body.size);
    node_body.size = 0;
    buf_str(&node_body, "<< /Type /Catalog /Pages ");
    buf_num(&node_body, (uint64_t)root, 0);
    buf_str(&node_body, " 0 R >>");
    write_object(catalog, node_body.data, node_body.size);
    long info_number = 0;
    if (info.size) {
        info_number = reserve();
        write_object(info_number, info.data, info.size);
    }
    /* Has to come before the table is built: it reserves one more number and sets the entries of
       the last packed pages. */
    flush_packed();

    /* The cross-reference stream, with as few bytes for an offset as the largest needs. */
    const long xref = reserve();
    /* The cross-reference stream lists itself. Nothing is written between here and its header, so
       this offset is also the one startxref gives. */
    set_entry(xref, 1, pos, 0);
    uint64_t most = 0;
    /* For packed objects this is a stream number rather than an offset, but it shares the column
       and so counts towards its width. */
    for (long i = 0; i < count; ++i) {
        const uint64_t where = ENTRY(i) >> 16 & ((UINT64_C(1) << 46) - 1);
        if (where > most)
            most = where;
    }
    int width = 1;
    /* A largest value of 70,000 is not zero after a shift by 16 but is after 24, so it takes 3
       bytes. Six bytes hold any 46-bit value. */
    while (width < 6 && (most >> (8 * width)) != 0)
        ++width;
    /* A block at a time into one compressed stream. */
    Buf rows = {0}, table = {0};
    /* The loop below stores bytes directly, without buf_add, so a full block must fit: 65,536 rows
       of one type byte, the offset and two index bytes. */
    buf_room(&rows, (size_t)kBlock * (size_t)(width + 3));
    if (deflateReset(&z) != Z_OK)
        die("zlib");
    for (long block = 0; block < nblocks; ++block) {
        rows.size = 0;
        const long first = block << kBlockBits;
        const long last = first + kBlock < count ? first + kBlock : count;
        for (long i = first; i < last; ++i) {
            const uint64_t e = ENTRY(i);
            const unsigned type = (unsigned)(e >> 62);
            const uint64_t where = type ? e >> 16 & ((UINT64_C(1) << 46) - 1) : 0;
            /* Entry 0 heads the list of free objects and by the format carries generation 65535.
               The other free entries are written as zeros. */
            const unsigned index = type ? (unsigned)(e & 0xFFFF) : (i == 0 ? 65535 : 0);
            rows.data[rows.size++] = (char)type;
            for (int k = width - 1; k >= 0; --k)
                rows.data[rows.size++] = (char)(where >> (8 * k));
            rows.data[rows.size++] = (char)(index >> 8);
            rows.data[rows.size++] = (char)index;
        }
        /* The block is finished with once its rows are made; ENTRY must not be used for its
           numbers after this. */
        free(blocks[block]);
        deflate_more(rows.data, rows.size, block + 1 == nblocks, &table);
    }
    char dict_text[160];
    if (info_number)
        snprintf(dict_text, sizeof dict_text,
                 "/Type/XRef/Size %ld/W[1 %d 2]/Root %ld 0 R/Info %ld 0 R/Filter/FlateDecode",
                 count, width, catalog, info_number);
    else
        snprintf(dict_text, sizeof dict_text,
                 "/Type/XRef/Size %ld/W[1 %d 2]/Root %ld 0 R/Filter/FlateDecode", count, width,
                 catalog);
    const uint64_t xref_at = pos;
    head.size = 0;
    buf_num(&head, (uint64_t)xref, 0);
    buf_str(&head, " 0 obj\n<<");
    buf_str(&head, dict_text);
    buf_str(&head, "/Length ");
    buf_num(&head, table.size, 0);
    buf_str(&head, ">>\nstream\n");
    put(head.data, head.size);
    put(table.data, table.size);
    head.size = 0;
    buf_str(&head, "\nendstream\nendobj\nstartxref\n");
    buf_num(&head, xref_at, 0);
    buf_str(&head, "\n%%EOF\n");
    put(head.data, head.size);
    /* Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
       close. */
    if (fclose(out) != 0)
        die("cannot write the output");
    /* Taken after the close and before the frees, so the time covers reading the model and
       flushing the output but not the clean-up. */
    clock_gettime(CLOCK_MONOTONIC, &t1);
    free(rows.data);
    free(table.data);
    free(sheet.data);
    free(page_body.data);
    free(node_body.data);
    free(head.data);
    free(inherited.data);
    free(info.data);
    free(stm.data);
    free(data.data);
    free(copied);
    for (int i = 0; i <= fields; ++i)
        free(pieces[i].data);
    free(packed_objects.data);
    free(packed_header.data);
    free(packed_data.data);
    for (int i = 0; i < depth; ++i)
        free(levels[i].kids);
    free(blocks);
    free(model_entries);
    free(model);
    deflateEnd(&z);
    const double seconds =
        (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
    printf("c      %lld sheets: %.3f s, output %.2f MB, %.0f bytes a sheet\n", sheets, seconds,
           pos / 1e6, (double)pos / (double)sheets);
    return 0;
}
