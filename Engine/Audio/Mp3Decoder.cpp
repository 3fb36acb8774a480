#include "Engine/Audio/Mp3Decoder.h"

#include <mpg123.h>

#include <cstring>
#include <mutex>

namespace engine {

bool DecodeMp3File(const std::string& path, PcmSound& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return fail("cannot start the MP3 decoder");
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        std::string why = mpg123_strerror(mh);
        mpg123_delete(mh);
        return fail("cannot open (" + why + ")");
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        mpg123_close(mh);
        mpg123_delete(mh);
        return fail("not an MP3 stream");
    }
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    out.sampleRate = int(rate);
    out.channels = channels == MPG123_STEREO ? 2 : 1;
    out.samples.clear();
    std::vector<unsigned char> chunk(32768);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(mh, chunk.data(), chunk.size(), &done);
        size_t n = done / sizeof(int16_t);
        size_t old = out.samples.size();
        out.samples.resize(old + n);
        std::memcpy(out.samples.data() + old, chunk.data(), n * sizeof(int16_t));
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) {
            if (out.samples.empty()) {
                std::string why = mpg123_strerror(mh);
                mpg123_close(mh);
                mpg123_delete(mh);
                return fail("decoding failed (" + why + ")");
            }
            break;  // keep what decoded before a damaged tail
        }
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    if (out.samples.empty()) return fail("no audio frames");
    return true;
}

}  // namespace engine
