/*
 * Turns PNG and JPEG bytes into top-down RGBA rows, and RGBA rows into PNG bytes. LoadImageFile
 * reads the file and passes it to DecodeImage, which picks a decoder by the leading bytes and runs
 * it through DecodeWhole. Both image libraries report errors by jumping: their handlers store a
 * message and longjmp to the setjmp of the running function, which frees the library's state and
 * returns false. Declared sizes are checked before pixel memory is allocated. The functions share
 * no mutable state, so they can run on several threads at once, each with its own output.
 */
#include "Engine/Textures/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "Engine/Files/AtomicFile.h"

namespace engine {
namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Read position in a caller's buffer, which is borrowed and must outlive the decode.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // libpng asks for exact lengths, so a short read is an error. With size 100 and offset 96, a
    // request for 8 bytes reaches 104 and fails. png_error does not return, so the copy below is
    // not reached.
    if (src->offset + length > src->size) {
        png_error(png, "truncated PNG data");
    }
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

// Replaces libpng's default handler, which prints to stderr; warnings do not stop a decode.
void PngWarning(png_structp, png_const_charp) {}

// Shared by the PNG decoder and encoder. libpng requires that an error handler does not return, so
// it jumps to the setjmp of whichever of them is running, after copying the message into that
// function's string.
void PngErrorHandler(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}

// Deflate never packs more than 1032 bytes into one, so image data shorter than its rows over 1032
// cannot hold the size the header declares: such a file is refused before anything is allocated.
constexpr size_t kDeflateMaxRatio = 1032;

bool DecodePngInto(const uint8_t* data, size_t size, int maxSide, Image& out, std::string* error) {
    std::string pngMessage;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngMessage, PngErrorHandler, PngWarning);
    if (!png) {
        SetError(error, "out of memory for the PNG decoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    PngSource src{data, size, 0};
    // Declared before setjmp, so that a jump back does not skip its constructor or destructor and
    // the return below frees it.
    std::vector<png_bytep> rows;
    // setjmp gives 0 on the direct call and non-zero when PngErrorHandler jumps back, so this
    // branch handles each later libpng error as well as a failed info allocation.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        SetError(error, "bad PNG data: " + pngMessage);
        return false;
    }
    png_set_read_fn(png, &src, PngRead);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // Read before the transforms are set, while the header still describes the file: a palette or
    // RGB picture with a tRNS chunk counts as having alpha too.
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    if (width == 0 || height == 0 || width > png_uint_32(maxSide) || height > png_uint_32(maxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, "PNG size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
                            std::to_string(maxSide));
        return false;
    }
    // Must come before the transforms, while rowbytes still means rows as the file stores them. An
    // 8-bit RGBA picture of 8192 x 8192 has 32769 * 8192 = 268443648 raw bytes, so a file under
    // 260119 bytes is refused.
    const size_t rawBytes = (size_t(png_get_rowbytes(png, info)) + 1) * height;  // one filter byte per row
    if (size < rawBytes / kDeflateMaxRatio) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, "PNG data too short for its declared size " + std::to_string(width) + " x " +
                            std::to_string(height));
        return false;
    }
    // These transforms bring each colour type to 8-bit RGBA and have to be set before
    // png_read_update_info, which puts them into effect.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte to rows that are plain RGB; rows that already carry alpha keep
    // their own. Every row is thus width * 4 bytes, as the buffer below expects.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = hasAlpha;
    out.premultiplied = false;
    out.rgba.assign(size_t(width) * height * 4, 0);
    rows.resize(height);
    // The row pointers aim into out.rgba, so it must not be resized until png_read_image is done.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    if (hasAlpha) {
        // Straight alpha is multiplied in once here, so that blending with (ONE, ONE_MINUS_SRC_ALPHA)
        // and linear filtering give no dark fringes.
        uint8_t* p = out.rgba.data();
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i, p += 4) {
            unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 3 at alpha 128 is 1.51 and becomes 511 / 255
            // = 2. Alpha 255 leaves a colour as it is, and alpha 0 makes it 0.
            p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
            p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
            p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
        }
        out.premultiplied = true;
    }
    return true;
}

// base must stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
// to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A warning is how libjpeg reports data that ends early or is corrupt (it then makes up the rest
// of the picture): such a file is a failed load, stopped at once.
void JpegWarningIsFailure(j_common_ptr cinfo, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages.
    if (level >= 0) return;  // trace messages
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

bool DecodeJpegInto(const uint8_t* data, size_t size, int maxSide, Image& out, std::string* error) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager jerr;
    // Set before jpeg_create_decompress, because creation can already report an error through it.
    // For the same reason the setjmp comes before that call.
    cinfo.err = jpeg_std_error(&jerr.base);
    jerr.base.error_exit = JpegErrorExit;
    jerr.base.emit_message = JpegWarningIsFailure;
    jerr.message[0] = 0;
    std::vector<uint8_t> row;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        SetError(error, std::string("bad JPEG data: ") + jerr.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The decoder's own buffers (a progressive picture keeps all its coefficients) stay within what
    // a picture of the largest allowed size needs.
    cinfo.mem->max_memory_to_use = long(size_t(maxSide) * size_t(maxSide) * 8 + (16u << 20));
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > JDIMENSION(maxSide) ||
        cinfo.image_height > JDIMENSION(maxSide)) {
        std::string declared = std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        SetError(error, "JPEG size " + declared + " is outside 1.." + std::to_string(maxSide));
        return false;
    }
    // libjpeg converts grey and YCbCr pictures to RGB. It has no conversion from CMYK to RGB, so
    // such a picture ends in the error jump.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int width = static_cast<int>(cinfo.output_width);
    int height = static_cast<int>(cinfo.output_height);
    // Checked again on the output size, which is what the loop below uses; three components are
    // needed because each pixel is read as three bytes.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        SetError(error, "JPEG size or colour layout not supported");
        return false;
    }
    out.width = width;
    out.height = height;
    out.hasAlpha = false;
    out.premultiplied = false;
    // Grown a row at a time: data that ends early stops the decoding before the whole picture is held.
    out.rgba.clear();
    row.resize(size_t(width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rp = row.data();
        if (jpeg_read_scanlines(&cinfo, &rp, 1) != 1) break;
        // Kept as an offset, because the resize may move the buffer; dst is taken only afterwards.
        size_t at = out.rgba.size();
        out.rgba.resize(at + size_t(width) * 4);
        uint8_t* dst = out.rgba.data() + at;
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = row[size_t(x) * 3 + 0];
            dst[x * 4 + 1] = row[size_t(x) * 3 + 1];
            dst[x * 4 + 2] = row[size_t(x) * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    // Raises an error if rows are still unread, so leaving the loop early ends in the error jump.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (out.rgba.size() != size_t(width) * size_t(height) * 4) {
        SetError(error, "JPEG data ends before its last row");
        return false;
    }
    return true;
}

// Decodes into a picture of its own, so that a failed decode keeps no buffer and leaves `out` empty.
template <class Decoder>
bool DecodeWhole(Decoder decode, const uint8_t* data, size_t size, int maxSide, Image& out, std::string* error) {
    Image decoded;
    bool ok = decode(data, size, maxSide, decoded, error);
    out = ok ? std::move(decoded) : Image{};
    return ok;
}

// Collects the encoded bytes in the std::string given to png_set_write_fn.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Given because libpng's default flush would treat the string as a FILE.
void PngFlush(png_structp) {}

}  // namespace

ImageFormat DetectImageFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested first, so short or empty data is not read past its end and counts as
    // Unknown.
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* error, int maxSide) {
    switch (DetectImageFormat(data, size)) {
        case ImageFormat::Png: return DecodeWhole(DecodePngInto, data, size, maxSide, out, error);
        case ImageFormat::Jpeg: return DecodeWhole(DecodeJpegInto, data, size, maxSide, out, error);
        case ImageFormat::Unknown: break;
    }
    out = Image{};
    SetError(error, "not a PNG or JPEG image");
    return false;
}

bool LoadImageFile(const std::string& path, Image& out, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        SetError(error, "cannot read " + path);
        return false;
    }
    // Kept apart from error, which may be null, so that the path can be put before the reason.
    std::string why;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, &why)) {
        SetError(error, path + ": " + why);
        return false;
    }
    return true;
}

bool EncodePng(const uint8_t* rgba, int width, int height, bool bottomUp, std::string& out, std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        SetError(error, "empty image");
        return false;
    }
    std::string pngMessage;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngMessage, PngErrorHandler, PngWarning);
    if (!png) {
        SetError(error, "out of memory for the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<size_t>(height), nullptr);
    // Bytes are appended as they are made, so after a failure out may hold part of a PNG and must
    // not be used.
    out.clear();
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        SetError(error, "PNG encoding failed: " + pngMessage);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < height; ++y) {
        // With height 3 and bottomUp, output rows 0, 1, 2 come from source rows 2, 1, 0. Only
        // pointers are reversed; no pixels are copied.
        int src = bottomUp ? height - 1 - y : y;
        rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(src) * width * 4);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, bool bottomUp, std::string* error) {
    // The whole PNG is made in memory first, so a failed encoding does not touch the file.
    std::string bytes;
    if (!EncodePng(rgba, width, height, bottomUp, bytes, error)) return false;
    return WriteFileAtomically(path, bytes, {}, error);
}

}  // namespace engine
