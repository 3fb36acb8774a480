"""Placeholder sounds: short synthesised tones and noises, encoded to MP3 with libmp3lame."""
import ctypes
import ctypes.util
import math

RATE = 22050

_lame = None


def lame():
    global _lame
    if _lame is None:
        name = ctypes.util.find_library("mp3lame") or "libmp3lame.so.0"
        lib = ctypes.CDLL(name)
        lib.lame_init.restype = ctypes.c_void_p
        for fn in ("lame_set_in_samplerate", "lame_set_out_samplerate", "lame_set_num_channels",
                   "lame_set_mode", "lame_set_brate", "lame_set_quality", "lame_set_bWriteVbrTag",
                   "lame_init_params", "lame_close"):
            getattr(lib, fn).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if fn.startswith("lame_set") else [])
            getattr(lib, fn).restype = ctypes.c_int
        lib.lame_encode_buffer.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                           ctypes.c_void_p, ctypes.c_int]
        lib.lame_encode_flush.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
        lib.lame_get_lametag_frame.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]
        lib.lame_get_lametag_frame.restype = ctypes.c_size_t
        _lame = lib
    return _lame


def encode_mp3(samples, bitrate):
    """Mono 16-bit samples at RATE -> MP3 bytes (CBR, with an Info tag that gives the exact length).

    The bitrate must leave room for the tag in one frame: 64 kbit/s at 22050 Hz does."""
    lib = lame()
    gfp = lib.lame_init()
    try:
        lib.lame_set_in_samplerate(gfp, RATE)
        lib.lame_set_out_samplerate(gfp, RATE)
        lib.lame_set_num_channels(gfp, 1)
        lib.lame_set_mode(gfp, 3)                 # mono
        lib.lame_set_brate(gfp, bitrate)
        lib.lame_set_quality(gfp, 5)
        lib.lame_set_bWriteVbrTag(gfp, 1)
        if lib.lame_init_params(gfp) < 0:
            raise RuntimeError("lame_init_params failed")
        n = len(samples)
        pcm = (ctypes.c_short * max(1, n))(*samples)
        size = int(1.25 * n + 7200)
        buf = (ctypes.c_ubyte * size)()
        written = lib.lame_encode_buffer(gfp, pcm, pcm, n, buf, size)
        if written < 0:
            raise RuntimeError("lame_encode_buffer failed")
        data = bytes(buf[:written])
        tail = lib.lame_encode_flush(gfp, buf, size)
        data += bytes(buf[:tail])
        tag = (ctypes.c_ubyte * 4096)()
        tag_size = lib.lame_get_lametag_frame(gfp, tag, 4096)
        if 0 < tag_size <= len(data):
            data = bytes(tag[:tag_size]) + data[tag_size:]
        return data
    finally:
        lib.lame_close(gfp)


class Noise:
    """A small deterministic generator, so that noises are the same on every build."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return (x / 0xFFFFFFFF) * 2 - 1


def synth(name, seconds, voice, loop, seed):
    n = max(1, int(round(seconds * RATE)))
    noise = Noise(seed)
    base = 220 * 2 ** ((seed % 24) / 12.0)          # one pitch per name, two octaves wide
    out = []
    phase = 0.0
    smooth = 0.0
    for i in range(n):
        t = i / RATE
        u = i / n
        if loop:
            env = 1.0
        else:
            attack = min(1.0, t / 0.005)
            env = attack * (1 - u) ** 1.5
        if voice == "click":
            v = noise.next() * math.exp(-t * 120) + math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 80)
        elif voice in ("hit", "thud", "boom", "drum"):
            f = {"hit": 180, "thud": 90, "boom": 55, "drum": 110}[voice] * (1 + 0.5 * math.exp(-t * 30))
            phase += 2 * math.pi * f / RATE
            smooth = smooth * 0.8 + noise.next() * 0.2
            v = math.sin(phase) * 0.8 + smooth * (0.9 if voice == "boom" else 0.4)
        elif voice in ("swish", "hiss"):
            smooth = smooth * 0.5 + noise.next() * 0.5
            v = smooth * (math.sin(math.pi * u) if voice == "swish" else 0.6)
        elif voice in ("clang", "bell"):
            f = base * (2 if voice == "bell" else 3)
            v = math.sin(2 * math.pi * f * t) * 0.6 + math.sin(2 * math.pi * f * 2.76 * t) * 0.3
        elif voice in ("buzz", "hum", "zap"):
            f = {"buzz": base, "hum": base / 2, "zap": base * 2 * (1 + 3 * (1 - u))}[voice]
            phase += 2 * math.pi * f / RATE
            v = (1 if math.sin(phase) > 0 else -1) * 0.35 + math.sin(phase * 0.5) * 0.2
        elif voice in ("chirp", "rise", "fall"):
            f = base * ({"chirp": 2 - u, "rise": 1 + u, "fall": 1.5 - u}[voice])
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase)
        elif voice == "growl":
            f = base / 3 * (1 + 0.1 * math.sin(2 * math.pi * 7 * t))
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase) * 0.6 + noise.next() * 0.25
        elif voice == "steps":
            beat = (t * 4) % 1.0
            v = noise.next() * math.exp(-beat * 40) * 0.8
        elif voice == "rumble":
            smooth = smooth * 0.97 + noise.next() * 0.03
            v = smooth * 6
        elif voice == "pulse":
            beat = (t * 2) % 1.0
            v = math.sin(2 * math.pi * 60 * t) * math.exp(-beat * 10)
        elif voice == "drip":
            f = 900 * (1 + 2 * u)
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase) * math.exp(-t * 12)
        else:
            v = math.sin(2 * math.pi * base * t)
        out.append(int(max(-1.0, min(1.0, v * env)) * 9000))
    if loop:
        fade = min(n // 2, RATE // 100)              # a few milliseconds so the seam never clicks
        for i in range(fade):
            g = i / fade
            out[i] = int(out[i] * g)
            out[n - 1 - i] = int(out[n - 1 - i] * g)
    return out


def music(name, seconds, seed):
    """A quiet arpeggio loop in a key chosen by the name."""
    n = int(round(seconds * RATE))
    root = 110 * 2 ** ((seed % 12) / 12.0)
    steps = [0, 4, 7, 12, 7, 4, 0, -5] if seed % 2 else [0, 3, 7, 10, 12, 10, 7, 3]
    note_len = seconds / (len(steps) * 2)
    out = []
    for i in range(n):
        t = i / RATE
        k = int(t / note_len)
        f = root * 2 ** (steps[k % len(steps)] / 12.0)
        local = t - k * note_len
        env = math.exp(-local * 3)
        v = math.sin(2 * math.pi * f * t) * env * 0.5 + math.sin(2 * math.pi * root / 2 * t) * 0.15
        out.append(int(v * 4000))
    return out
