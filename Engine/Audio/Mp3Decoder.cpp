/*
 * Turns MP3 data into interleaved 16-bit samples with mpg123, from a path or from memory. Both
 * entry points make a fresh handle, open their stream on it and pass it to a shared decoding loop,
 * which closes the stream; they then delete the handle. For memory, a cursor with read and seek
 * callbacks takes the place of the file. The reason for a failure travels up in a string and
 * reaches the caller if it passed an error pointer.
 */
#include "Engine/Audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

mpg123_handle* NewDecoder(std::string& why) {
    // The library is initialised once per process, even when several threads decode at the same
    // time.
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        why = "cannot start the MP3 decoder";
        return nullptr;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    return mh;
}

// Decodes the stream opened on `mh` and closes it (the handle stays the caller's).
bool DecodeOpened(mpg123_handle* mh, PcmSound& out, std::string& why) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        mpg123_close(mh);
        why = "not an MP3 stream";
        return false;
    }
    // Accepting just the stream's own rate and channel count in signed 16-bit keeps mpg123 from
    // delivering another encoding, such as float, which the int16_t buffer would misread.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    out.sampleRate = int(rate);
    out.channels = channels == MPG123_STEREO ? 2 : 1;
    // When no format was found, out keeps its old contents; from here on they are gone, even if
    // decoding then fails.
    out.samples.clear();
    std::vector<int16_t> chunk(16384);
    for (;;) {
        size_t done = 0;
        // mpg123 counts in bytes: a full chunk is 16384 samples or 32768 bytes, which in stereo is
        // 8192 frames.
        int rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(chunk.data()), chunk.size() * sizeof(int16_t), &done);
        // A read may give nothing (a new format, the end of a stream too short to hold a frame).
        const size_t n = std::min(done / sizeof(int16_t), chunk.size());
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) {
            if (out.samples.empty()) {
                why = std::string("decoding failed (") + mpg123_strerror(mh) + ")";
                mpg123_close(mh);
                return false;
            }
            break;  // keep what decoded before a damaged tail
        }
    }
    mpg123_close(mh);
    if (out.samples.empty()) {
        why = "no audio frames";
        return false;
    }
    return true;
}

// The bytes an in-memory stream reads from, read and sought as a file would be.
struct MemoryStream {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* buffer, size_t count) {
    auto* s = static_cast<MemoryStream*>(handle);
    // Both callbacks keep at within size, so the subtraction cannot wrap. With size 1000 and at
    // 900, asking for 300 gives 100, and the next read gives 0, the end of the stream.
    const size_t n = std::min(count, s->size - s->at);
    // An empty stream may have a null data pointer, which memcpy must not be given.
    if (n > 0) std::memcpy(buffer, s->data + s->at, n);
    s->at += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s->at) : off_t(s->size);
    // An unknown whence took the end as its base above and is refused here.
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const off_t to = base + offset;
    // Landing exactly on size is allowed, and the next read then gives 0. With size 1000, SEEK_END
    // and -128 lead to 872.
    if (to < 0 || to > off_t(s->size)) return -1;
    s->at = size_t(to);
    return to;
}

}  // namespace

bool DecodeMp3File(const std::string& path, PcmSound& out, std::string* error) {
    std::string why;
    mpg123_handle* mh = NewDecoder(why);
    bool ok = false;
    // Without a handle both branches are skipped, and why already holds the reason from
    // NewDecoder().
    if (mh && mpg123_open(mh, path.c_str()) != MPG123_OK) {
        why = std::string("cannot open (") + mpg123_strerror(mh) + ")";
    } else if (mh) {
        ok = DecodeOpened(mh, out, why);
    }
    if (mh) mpg123_delete(mh);
    if (!ok && error) *error = path + ": " + why;
    return ok;
}

bool DecodeMp3(const void* data, size_t size, PcmSound& out, std::string* error) {
    std::string why;
    mpg123_handle* mh = NewDecoder(why);
    // Null data becomes an empty stream whatever size says. The handle keeps the address of this
    // local, so it has to be deleted before the function returns.
    MemoryStream stream{static_cast<const unsigned char*>(data), data ? size : 0};
    bool ok = false;
    // The callbacks have to be in place before the open, which ties them to this stream. No
    // cleanup callback is given, because the bytes belong to the caller.
    if (mh && (mpg123_replace_reader_handle(mh, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
               mpg123_open_handle(mh, &stream) != MPG123_OK)) {
        why = std::string("cannot open (") + mpg123_strerror(mh) + ")";
    } else if (mh) {
        ok = DecodeOpened(mh, out, why);
    }
    if (mh) mpg123_delete(mh);
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace engine
