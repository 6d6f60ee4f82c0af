#include "jpegcheck.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

namespace {

// The coefficients of a progressive JPEG are held whole while it decodes: a hostile header
// (65,500 pixels square) would have libjpeg take gigabytes for a few bytes of data.
constexpr long kMostMemory = 512L << 20;

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool warned = false;
};

void fail(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void message(j_common_ptr info, int level)
{
    // Level -1 is a warning (corrupt data, a premature end); higher levels are traces.
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    if (level < 0 && !errors->warned) {
        errors->warned = true;
        info->err->format_message(info, errors->message);
    }
}

} // namespace

bool JpegDecodes(const std::string &data, std::string *why)
{
    jpeg_decompress_struct info = {};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = fail;
    errors.pub.emit_message = message;
    std::vector<JSAMPLE> row; // made before the jump point: longjmp skips no destructor
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (why)
            *why = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMostMemory;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(size_t(info.output_width) * size_t(info.output_components));
    while (info.output_scanline < info.output_height && !errors.warned) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    if (!errors.warned)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.warned && why)
        *why = errors.message;
    return !errors.warned;
}
