/*
 * Turns a particle description into a running emitter. The description comes through a cache of
 * parsed files, is checked, copied into the system's fields and paired with a texture. From then
 * on update() drives everything: it emits by elapsed time, ages and moves the live particles, and
 * writes a quad for each, which draw() or a batch node submits later. Live particles stay packed
 * at the front of the storage, so m_uParticleCount is both their number and the index of the next
 * free slot.
 */
#include "Engine/Particles/CCParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <time.h>

#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCMacros.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Files/CCFileUtils.h"
#include "Engine/Files/CCPlistReader.h"
#include "Engine/Geometry/CCPointExtension.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Textures/ResourcePath.h"

namespace engine {
namespace {

// Particle descriptions by resolved path, each read and parsed once (a level makes a system for
// every crystal it places). A file written anew is still seen: its size, times, device and inode
// are looked at on every use, and while its last change is too recent for a change of the same
// size within the clock's granularity to show in those, its text is read and compared as well.
// Purged with the director's cached data.
struct FileStamp {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The status change time, which moves even when a tool sets the modification time back after
    // writing.
    timespec changed{};
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Two stamps of missing files are not equal, so a file that cannot be looked up is not taken for
// unchanged.
bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.found && b.found && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.found = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

// The times the file system gives a change come from a clock that lags the real one by a tick and
// repeats within it; a second is far beyond that.
bool Settled(const FileStamp& stamp, const timespec& now) {
    const auto nanoseconds = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    const int64_t last = std::max(nanoseconds(stamp.modified), nanoseconds(stamp.changed));
    // A file last changed at 10.0 s is unsettled when looked at 10.5 s and settled at 11.5 s.
    return nanoseconds(now) - last > 1000000000;
}

}  // namespace

// The values of a description in typed form, so that another system made from a cached file needs
// no dictionary lookups for them. Fields that were not read, such as those of the other emitter
// mode, keep these defaults.
struct CCParticleSystem::Settings {
    std::string error;  // why no system can be made of the description; empty when one can
    int maxParticles = 0, blendSource = 0, blendDestination = 0, emitterType = 0;
    float angle = 0, angleVar = 0, duration = 0;
    ccColor4F startColor{}, startColorVar{}, endColor{}, endColorVar{};
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    CCPoint sourcePosition, positionVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    CCPoint gravity;
    float speed = 0, speedVar = 0, radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    float life = 0, lifeVar = 0;
    std::string textureName;
    bool yCoordFlipped = false;
};

namespace {

CCParticleSystem::Settings ReadSettings(CCDictionary* d, const std::string& file);

// One cached file. The dictionary is retained by the entry and stays in use after parsing, since
// an embedded picture is looked up in it. There is no destructor to release it, so code that drops
// or replaces an entry must do so.
struct Description {
    std::string text;
    CCDictionary* dict = nullptr;
    FileStamp stamp;
    bool settled = false;  // the stamp alone tells a rewrite
    std::unique_ptr<CCParticleSystem::Settings> settings;
};

std::map<std::string, Description>& Descriptions() {
    // Made on first use and not destroyed at exit, so the map outlasts other static objects.
    static auto* descriptions = new std::map<std::string, Description>();
    return *descriptions;
}

// Leaves every pointer handed out by DescriptionOf() dangling, so none may be kept across a purge.
void PurgeDescriptions() {
    for (auto& [path, description] : Descriptions()) description.dict->release();
    Descriptions().clear();
}

// Tries the cheapest way first: a settled entry with an equal stamp is returned unread; failing
// that the text is read and compared; a new text is parsed and replaces the entry. Null means the
// file could not be read or has no dictionary at the top; an older entry then stays in the map but
// is not returned. The result is for immediate use, as a later call for the same path may replace
// what it points to.
const Description* DescriptionOf(const std::string& path) {
    // The purge function is registered once, with the first lookup, however many files follow.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        CCDirector::addPurgeCachedDataHook(PurgeDescriptions);
    }
    // The clock before the stamp: a change after this moment gives the file later times.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const FileStamp stamp = StampOf(CCFileUtils::sharedFileUtils()->fullPathForFilename(path));
    auto it = Descriptions().find(path);
    if (it != Descriptions().end() && it->second.settled && it->second.stamp == stamp) return &it->second;
    std::string text;
    if (!CCFileUtils::sharedFileUtils()->getFileContents(path, text)) {
        CCLog("CCDictionary: %s: file not found", path.c_str());
        return nullptr;
    }
    // Same text, so the parsed values still hold and the stamp alone is renewed. Once enough time
    // has passed this sets settled, and the next call can skip reading the file.
    if (it != Descriptions().end() && it->second.text == text) {
        it->second.stamp = stamp;
        it->second.settled = stamp.found && Settled(stamp, now);
        return &it->second;
    }
    PlistReader reader;
    auto* dict = dynamic_cast<CCDictionary*>(reader.readRoot(text, path));
    if (dict == nullptr) {
        CCLog("CCDictionary: %s", reader.lastError().empty() ? (path + ": the top value is not a <dict>").c_str()
                                                              : reader.lastError().c_str());
        return nullptr;
    }
    // The reference owned by the cache, given back by the purge or by the replacement below.
    dict->retain();
    Description fresh{std::move(text), dict, stamp, stamp.found && Settled(stamp, now),
                      std::make_unique<CCParticleSystem::Settings>(ReadSettings(dict, path))};
    if (it != Descriptions().end()) {
        // The old dictionary must be released before the assignment overwrites the only pointer
        // the cache has to it.
        it->second.dict->release();
        it->second = std::move(fresh);
    } else {
        it = Descriptions().emplace(path, std::move(fresh)).first;
    }
    return &it->second;
}

// Collects six bits per character and emits a byte whenever eight are waiting. For "TWFu" the
// values are 19, 22, 5 and 46: after the second, twelve bits are held, the top eight give 77 ('M')
// and four remain for the next byte. Left-over bits at the end are dropped.
std::string Base64Decode(const std::string& in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, buffer = 0;
    for (char c : in) {
        int v = value(c);
        if (v < 0) continue;  // line breaks, blanks and padding
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Inflates gzip or zlib data; returns false when it is neither.
bool Inflate(const std::string& in, std::string& out) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return false;  // 32: detect gzip or zlib headers
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    char chunk[16384];
    int rc = Z_OK;
    out.clear();
    // Each turn unpacks up to one chunk and appends what was produced. Input that ends early makes
    // inflate() report an error instead of Z_OK, so the loop also ends on truncated data.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof(chunk);
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - z.avail_out);
        if (out.size() > (64u << 20)) rc = Z_DATA_ERROR;  // no texture is that large
    }
    inflateEnd(&z);
    // Only a complete stream counts. After a false result, out may hold a partial one and must not
    // be used.
    return rc == Z_STREAM_END;
}

float F(CCDictionary* d, const char* key) { return d->valueForKey(key)->floatValue(); }

// No effect of the game comes near this; a larger count is a damaged or hostile file, and would
// ask for gigabytes before the first frame.
constexpr double kMaxParticlesLimit = 10000;

// Reads a whole number of the description that must lie within [lo, hi]. A missing key reads as 0.
// Anything else (not finite, out of range) is reported with the file and refused, so that no
// out-of-range value is ever converted to an integer.
bool ReadWhole(CCDictionary* d, const char* key, double lo, double hi, const std::string& file, int& out,
               std::string& error) {
    double v = d->valueForKey(key)->doubleValue();
    if (!std::isfinite(v) || v < lo || v > hi) {
        const char* format = "engine: particle file %s: %s %g is outside %g..%g\n";
        // The first call only measures the message and the second writes it, so a long path is not
        // cut. The extra byte is the terminator that std::string keeps behind its characters.
        const int length = std::snprintf(nullptr, 0, format, file.c_str(), key, v, lo, hi);
        error.assign(size_t(std::max(0, length)), '\0');
        std::snprintf(error.data(), error.size() + 1, format, file.c_str(), key, v, lo, hi);
        return false;
    }
    // The fraction is dropped: 3.7 becomes 3.
    out = int(v);
    return true;
}

// Stops at the first bad whole number with error filled in and the remaining fields at their
// defaults, so a caller has to check error before using any value. The file name serves the
// messages alone.
CCParticleSystem::Settings ReadSettings(CCDictionary* d, const std::string& file) {
    CCParticleSystem::Settings s;
    // Every whole number is checked before anything is allocated; a negative count reads as none.
    if (!ReadWhole(d, "maxParticles", -kMaxParticlesLimit, kMaxParticlesLimit, file, s.maxParticles, s.error) ||
        !ReadWhole(d, "blendFuncSource", 0, 0xFFFF, file, s.blendSource, s.error) ||
        !ReadWhole(d, "blendFuncDestination", 0, 0xFFFF, file, s.blendDestination, s.error) ||
        !ReadWhole(d, "emitterType", 0, 1, file, s.emitterType, s.error))
        return s;
    s.angle = F(d, "angle");
    s.angleVar = F(d, "angleVariance");
    s.duration = F(d, "duration");
    s.startColor = {F(d, "startColorRed"), F(d, "startColorGreen"), F(d, "startColorBlue"), F(d, "startColorAlpha")};
    s.startColorVar = {F(d, "startColorVarianceRed"), F(d, "startColorVarianceGreen"), F(d, "startColorVarianceBlue"),
                       F(d, "startColorVarianceAlpha")};
    s.endColor = {F(d, "finishColorRed"), F(d, "finishColorGreen"), F(d, "finishColorBlue"), F(d, "finishColorAlpha")};
    s.endColorVar = {F(d, "finishColorVarianceRed"), F(d, "finishColorVarianceGreen"), F(d, "finishColorVarianceBlue"),
                     F(d, "finishColorVarianceAlpha")};
    s.startSize = F(d, "startParticleSize");
    s.startSizeVar = F(d, "startParticleSizeVariance");
    s.endSize = F(d, "finishParticleSize");
    s.endSizeVar = F(d, "finishParticleSizeVariance");
    s.sourcePosition = CCPoint(F(d, "sourcePositionx"), F(d, "sourcePositiony"));
    s.positionVar = CCPoint(F(d, "sourcePositionVariancex"), F(d, "sourcePositionVariancey"));
    s.startSpin = F(d, "rotationStart");
    s.startSpinVar = F(d, "rotationStartVariance");
    s.endSpin = F(d, "rotationEnd");
    s.endSpinVar = F(d, "rotationEndVariance");
    // Only the fields of the chosen mode are read; initWithSettings() branches on the same value
    // and copies the same group.
    if (s.emitterType == kCCParticleModeGravity) {
        s.gravity = CCPoint(F(d, "gravityx"), F(d, "gravityy"));
        s.speed = F(d, "speed");
        s.speedVar = F(d, "speedVariance");
        s.radialAccel = F(d, "radialAcceleration");
        s.radialAccelVar = F(d, "radialAccelVariance");
        s.tangentialAccel = F(d, "tangentialAcceleration");
        s.tangentialAccelVar = F(d, "tangentialAccelVariance");
        s.rotationIsDir = d->valueForKey("rotationIsDir")->boolValue();
    } else {
        // The outer radius is where particles start and the inner one where they end, so with
        // maxRadius above minRadius they spiral inwards.
        s.startRadius = F(d, "maxRadius");
        s.startRadiusVar = F(d, "maxRadiusVariance");
        s.endRadius = F(d, "minRadius");
        s.rotatePerSecond = F(d, "rotatePerSecond");
        s.rotatePerSecondVar = F(d, "rotatePerSecondVariance");
    }
    s.life = F(d, "particleLifespan");
    s.lifeVar = F(d, "particleLifespanVariance");
    s.textureName = d->valueForKey("textureFileName")->getCString();
    // Flipped only when the key is present with the value -1; a missing key or another number
    // leaves the picture upright.
    s.yCoordFlipped = d->objectForKey("yCoordFlipped") && d->valueForKey("yCoordFlipped")->intValue() == -1;
    return s;
}

// A new random factor between -1 and 1 on each call. A life of 2 with a variance of 0.5 thus gives
// 1.5 to 2.5 seconds.
float Variance() { return CCRANDOM_MINUS1_1(); }

}  // namespace

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem() { CC_SAFE_RELEASE(m_pTexture); }

CCParticleSystem* CCParticleSystem::create(const char* plistFile) {
    auto* p = new CCParticleSystem();
    if (p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleSystem* CCParticleSystem::createWithTotalParticles(unsigned int n) {
    auto* p = new CCParticleSystem();
    if (p->initWithTotalParticles(n)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCParticleSystem::initWithFile(const char* plistFile) {
    if (!plistFile) return false;
    // Kept in a member because it is also the cache key and the name shown in later error
    // messages.
    m_sPlistFile = ResolveResourcePath(plistFile);
    const Description* description = DescriptionOf(m_sPlistFile);
    if (!description) {
        std::fprintf(stderr, "engine: cannot read the particle file %s\n", plistFile);
        return false;
    }
    // The folder keeps its trailing slash so that a texture name can be appended directly:
    // "fx/star.plist" gives "fx/". Without a slash it stays empty and the texture name is used
    // alone.
    std::string dirname;
    size_t slash = m_sPlistFile.rfind('/');
    if (slash != std::string::npos) dirname = m_sPlistFile.substr(0, slash + 1);
    return initWithSettings(*description->settings, description->dict, dirname.c_str());
}

// Makes a system without a description: storage and defaults are set up, while emitter values and
// texture are left to the caller.
bool CCParticleSystem::initWithTotalParticles(unsigned int n) {
    allocateParticles(n);
    // Particles move after the priority-0 updates, as the game's ordering expects.
    scheduleUpdateWithPriority(1);
    return true;
}

// Sizes particles and quads alike and puts the basic state back to its defaults. It overwrites
// blend function, emitter mode and anchor, so it has to run before a description's values are
// copied in.
void CCParticleSystem::allocateParticles(unsigned int n) {
    m_uTotalParticles = n;
    m_uAllocatedParticles = n;
    m_particleStorage.assign(n, tCCParticle{});
    // Points into the vector's buffer, so it must be fetched again after anything that can
    // reallocate it; setTotalParticles() does the same.
    m_pParticles = m_particleStorage.data();
    m_quads.assign(n, ccV3F_C4B_T2F_Quad{});
    m_uParticleCount = 0;
    m_uParticleIdx = 0;
    m_uQuadCount = 0;
    m_bIsActive = true;
    m_tBlendFunc = kCCBlendFuncDefault;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    m_bTransformSystemDirty = false;
    setAnchorPoint(CCPoint(0, 0));
}

// Parses the given dictionary on each call, bypassing the file cache. The folder is used to find
// the texture and may be null.
bool CCParticleSystem::initWithDictionary(CCDictionary* d, const char* dirname) {
    if (!d) return false;
    return initWithSettings(ReadSettings(d, m_sPlistFile), d, dirname);
}

// Copies the checked settings, finds a texture and starts the updates, in that order. It returns
// false for a description with an error or when neither a file nor an embedded picture yields a
// texture. The dictionary is needed besides the settings for the embedded picture.
bool CCParticleSystem::initWithSettings(const Settings& s, CCDictionary* d, const char* dirname) {
    if (!s.error.empty()) {
        std::fputs(s.error.c_str(), stderr);
        return false;
    }
    // Scheduled only once the description is good: a failed init leaves nothing behind.
    allocateParticles(unsigned(std::max(0, s.maxParticles)));
    m_fAngle = s.angle;
    m_fAngleVar = s.angleVar;
    m_fDuration = s.duration;
    // Set before the texture, because setTexture() ends in updateBlendFunc(), which may adjust
    // this pair to the texture's alpha.
    m_tBlendFunc.src = GLenum(s.blendSource);
    m_tBlendFunc.dst = GLenum(s.blendDestination);
    m_tStartColor = s.startColor;
    m_tStartColorVar = s.startColorVar;
    m_tEndColor = s.endColor;
    m_tEndColorVar = s.endColorVar;
    m_fStartSize = s.startSize;
    m_fStartSizeVar = s.startSizeVar;
    m_fEndSize = s.endSize;
    m_fEndSizeVar = s.endSizeVar;
    setPosition(s.sourcePosition);
    m_tPosVar = s.positionVar;
    m_fStartSpin = s.startSpin;
    m_fStartSpinVar = s.startSpinVar;
    m_fEndSpin = s.endSpin;
    m_fEndSpinVar = s.endSpinVar;
    m_nEmitterMode = s.emitterType;
    if (m_nEmitterMode == kCCParticleModeGravity) {
        modeA.gravity = s.gravity;
        modeA.speed = s.speed;
        modeA.speedVar = s.speedVar;
        modeA.radialAccel = s.radialAccel;
        modeA.radialAccelVar = s.radialAccelVar;
        modeA.tangentialAccel = s.tangentialAccel;
        modeA.tangentialAccelVar = s.tangentialAccelVar;
        modeA.rotationIsDir = s.rotationIsDir;
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        modeB.startRadius = s.startRadius;
        modeB.startRadiusVar = s.startRadiusVar;
        modeB.endRadius = s.endRadius;
        modeB.endRadiusVar = 0;
        modeB.rotatePerSecond = s.rotatePerSecond;
        modeB.rotatePerSecondVar = s.rotatePerSecondVar;
    } else {
        std::fprintf(stderr, "engine: particle file %s: unknown emitter type %d\n", m_sPlistFile.c_str(), m_nEmitterMode);
        return false;
    }
    m_fLife = s.life;
    m_fLifeVar = s.lifeVar;
    // Spreads the particles over one lifetime, so the system is about full when the first ones
    // expire: 100 particles living 2 seconds give 50 per second. A life of zero or less gives rate
    // 0, with which update() emits nothing.
    m_fEmissionRate = m_fLife > 0 ? float(m_uTotalParticles) / m_fLife : 0;

    // The texture: the file beside the description, else the picture embedded in it.
    const std::string& textureName = s.textureName;
    std::string texturePath = textureName;
    // A name starting with a slash is taken as it stands; otherwise "fx/" and "star.png" become
    // "fx/star.png".
    if (!textureName.empty() && textureName[0] != '/' && dirname && *dirname) texturePath = std::string(dirname) + textureName;
    CCTexture2D* texture = nullptr;
    if (!textureName.empty()) {
        // A texture already cached under this path spares the decoding below. Otherwise the file
        // is first decoded as a trial, and one that fails leaves the texture null so that the
        // embedded picture gets its turn.
        texture = CCTextureCache::sharedTextureCache()->textureForKey(texturePath.c_str());
        if (!texture) {
            CCImage probe;
            if (probe.initWithImageFile(texturePath.c_str()))
                texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
        }
    }
    if (!texture) {
        std::string encoded = d->valueForKey("textureImageData")->getCString();
        if (!encoded.empty()) {
            std::string bytes = Base64Decode(encoded), inflated;
            // Data that is neither gzip nor zlib is kept as decoded and tried as a plain picture.
            if (Inflate(bytes, inflated)) bytes.swap(inflated);
            auto* image = new CCImage();
            if (image->initWithImageData(bytes.data(), int(bytes.size())))
                texture = CCTextureCache::sharedTextureCache()->addUIImage(image, textureName.empty() ? nullptr : texturePath.c_str());
            // Gives up the reference from new, whether or not the picture could be decoded.
            image->release();
        }
    }
    if (!texture) {
        std::fprintf(stderr, "engine: particle file %s: no texture could be loaded\n", m_sPlistFile.c_str());
        return false;
    }
    m_bYCoordFlipped = s.yCoordFlipped;
    // Through the virtual: subclasses may take another texture.
    setTexture(texture);
    scheduleUpdateWithPriority(1);
    return true;
}

// The texture is swapped only when it differs, with the new one retained before the old is
// released. The blend function is looked at either way, since it may have been set since the last
// call.
void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (texture != m_pTexture) {
        if (texture) texture->retain();
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
    updateBlendFunc();
}

// Matches the default blend function to the texture. With premultiplied alpha the pair stays and
// updateQuadWithParticle() multiplies the colours by alpha; with straight alpha the pair is
// replaced instead. Any other blend function is respected as set. Without a texture nothing is
// decided.
void CCParticleSystem::updateBlendFunc() {
    if (!m_pTexture) return;
    bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    m_bOpacityModifyRGB = false;
    if (m_tBlendFunc == kCCBlendFuncDefault) {
        if (premultiplied) {
            m_bOpacityModifyRGB = true;
        } else {
            m_tBlendFunc = kCCBlendFuncStraightAlpha;
        }
    }
}

// Storage grows but does not shrink: going from 100 to 40 and back to 80 allocates nothing. Living
// particles survive growth, while a lower total cuts off those beyond it at once.
void CCParticleSystem::setTotalParticles(unsigned int total) {
    if (total > m_uAllocatedParticles) {
        m_particleStorage.resize(total, tCCParticle{});
        m_quads.resize(total, ccV3F_C4B_T2F_Quad{});
        m_pParticles = m_particleStorage.data();
        m_uAllocatedParticles = total;
    }
    m_uTotalParticles = total;
    if (m_uParticleCount > total) m_uParticleCount = total;
}

void CCParticleSystem::onEnter() { CCNode::onEnter(); }

void CCParticleSystem::onExit() { CCNode::onExit(); }

// The node's origin in world space. Free particles remember it at birth, and update() subtracts
// how far it has moved since.
CCPoint CCParticleSystem::freePositionOrigin() { return convertToWorldSpace(CCPoint(0, 0)); }

// Fills the slot just behind the live particles and counts it afterwards. Returns false when the
// system is full.
bool CCParticleSystem::addParticle() {
    if (isFull()) return false;
    tCCParticle* particle = &m_pParticles[m_uParticleCount];
    initParticle(particle);
    ++m_uParticleCount;
    return true;
}

// Draws a particle's random start and end values and stores the differences as change per second,
// so that update() just multiplies by the time step. Start position, colours, sizes and angles
// each get their own random factor.
void CCParticleSystem::initParticle(tCCParticle* p) {
    p->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * Variance());
    p->pos.x = m_tSourcePosition.x + m_tPosVar.x * Variance();
    p->pos.y = m_tSourcePosition.y + m_tPosVar.y * Variance();
    ccColor4F start, end;
    start.r = clampf(m_tStartColor.r + m_tStartColorVar.r * Variance(), 0, 1);
    start.g = clampf(m_tStartColor.g + m_tStartColorVar.g * Variance(), 0, 1);
    start.b = clampf(m_tStartColor.b + m_tStartColorVar.b * Variance(), 0, 1);
    start.a = clampf(m_tStartColor.a + m_tStartColorVar.a * Variance(), 0, 1);
    end.r = clampf(m_tEndColor.r + m_tEndColorVar.r * Variance(), 0, 1);
    end.g = clampf(m_tEndColor.g + m_tEndColorVar.g * Variance(), 0, 1);
    end.b = clampf(m_tEndColor.b + m_tEndColorVar.b * Variance(), 0, 1);
    end.a = clampf(m_tEndColor.a + m_tEndColorVar.a * Variance(), 0, 1);
    // A particle born dead changes nothing before it goes (no division by a zero life).
    float life = p->timeToLive > 0 ? p->timeToLive : 1.0f;
    p->color = start;
    // Change per second over the particle's own life: red going from 0.2 to 1.0 in 2 seconds gets
    // 0.4.
    p->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                     (end.a - start.a) / life};
    float startS = std::max(0.0f, m_fStartSize + m_fStartSizeVar * Variance());
    p->size = startS;
    // A marker value in the end size means constant size; it must not enter the subtraction as if
    // it were a length.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        p->deltaSize = 0;
    } else {
        float endS = std::max(0.0f, m_fEndSize + m_fEndSizeVar * Variance());
        p->deltaSize = (endS - startS) / life;
    }
    float startA = m_fStartSpin + m_fStartSpinVar * Variance();
    float endA = m_fEndSpin + m_fEndSpinVar * Variance();
    p->rotation = startA;
    p->deltaRotation = (endA - startA) / life;
    // Records where the emitter stood, in world space for free particles and in the parent's space
    // for relative ones. The remaining type stores nothing, and update() applies no correction to
    // it.
    if (m_ePositionType == kCCPositionTypeFree) {
        p->startPos = freePositionOrigin();
    } else if (m_ePositionType == kCCPositionTypeRelative) {
        p->startPos = m_obPosition;
    }
    float a = CC_DEGREES_TO_RADIANS(m_fAngle + m_fAngleVar * Variance());
    if (m_nEmitterMode == kCCParticleModeGravity) {
        CCPoint v(std::cos(a), std::sin(a));
        float s = modeA.speed + modeA.speedVar * Variance();
        p->modeA.dir = v * s;
        p->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * Variance();
        p->modeA.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * Variance();
        // Turns the particle to face its flight. The sign changes because ccpToAngle() counts
        // counter-clockwise and rotation clockwise: flying straight up, at 90 degrees, gives a
        // rotation of -90. This replaces the start spin, while the change per second computed
        // above still applies.
        if (modeA.rotationIsDir) p->rotation = -CC_RADIANS_TO_DEGREES(ccpToAngle(p->modeA.dir));
    } else {
        float startRadius = modeB.startRadius + modeB.startRadiusVar * Variance();
        float endRadius = modeB.endRadius + modeB.endRadiusVar * Variance();
        p->modeB.radius = startRadius;
        // The marker for an unchanged radius is tested on the configured value, before variance
        // could disguise it.
        p->modeB.deltaRadius =
            modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) / life;
        p->modeB.angle = a;
        // Holds radians per second in spite of its name, as update() adds it to an angle in
        // radians.
        p->modeB.degreesPerSecond = CC_DEGREES_TO_RADIANS(modeB.rotatePerSecond + modeB.rotatePerSecondVar * Variance());
    }
}

// Starts emission over and marks the living particles as expired. They are not removed here; the
// next update() that runs while the system is visible takes them out through its usual path.
void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0;
    for (unsigned int i = 0; i < m_uParticleCount; ++i) m_pParticles[i].timeToLive = 0;
}

// Ends emission only: particles already in flight live on until their time is up.
void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

// Emits first, then ages, moves and writes out the live particles. Particles emitted in this step
// are also advanced by the full dt. While the node is hidden emission goes on, but particles are
// neither aged nor moved and the old quads stay.
void CCParticleSystem::update(float dt) {
    if (m_bIsActive && m_fEmissionRate > 0) {
        // Seconds per particle, the inverse of the emission rate. At 50 per second this is 0.02; a
        // step of 0.05 from an empty counter emits two and carries 0.01 over to the next step.
        float rate = 1.0f / m_fEmissionRate;
        // No time is gathered while the system is full, so freed slots are not refilled in a
        // sudden burst.
        if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) stopSystem();
    }
    m_uParticleIdx = 0;
    // Most systems in a level sit stopped and empty (a pickable's burst waits for its pick): with
    // nothing alive there is nothing to move, and the origin below is not cheap.
    if (m_bVisible && m_uParticleCount > 0) {
        // Stays at the origin for the grouped type, whose particles simply follow the node.
        CCPoint currentPosition(0, 0);
        if (m_ePositionType == kCCPositionTypeFree) {
            currentPosition = freePositionOrigin();
        } else if (m_ePositionType == kCCPositionTypeRelative) {
            currentPosition = m_obPosition;
        }
        // The index advances only past survivors. An expired particle is overwritten by the last
        // one and the same slot is looked at again, since the moved particle has not been updated
        // yet. Each turn either advances the index or lowers the count, so the loop ends.
        while (m_uParticleIdx < m_uParticleCount) {
            tCCParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            if (p->timeToLive > 0) {
                if (m_nEmitterMode == kCCParticleModeGravity) {
                    CCPoint radial(0, 0);
                    // A particle exactly at the origin has no outward direction; it keeps a zero
                    // vector and feels gravity alone.
                    if (p->pos.x != 0 || p->pos.y != 0) radial = ccpNormalize(p->pos);
                    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0,
                    // 1).
                    CCPoint tangential(-radial.y, radial.x);
                    radial = radial * p->modeA.radialAccel;
                    tangential = tangential * p->modeA.tangentialAccel;
                    CCPoint tmp = (radial + tangential + modeA.gravity) * dt;
                    // Velocity changes before the position does, so this step already moves with
                    // the new velocity.
                    p->modeA.dir = p->modeA.dir + tmp;
                    p->pos = p->pos + p->modeA.dir * dt;
                } else {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The position is computed anew from angle and radius, replacing the one given
                    // at birth. Angle 0 with radius 10 lies at (-10, 0).
                    p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
                }
                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->rotation += p->deltaRotation * dt;
                // Takes back the emitter's movement since birth. With an unrotated, unscaled node
                // moved from 100 to 130, a free particle at 5 is drawn at 5 - 30 = -25 locally,
                // which is still 105 in the world.
                CCPoint newPos = p->pos;
                if (m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative)
                    newPos = p->pos - (currentPosition - p->startPos);
                // The batch node draws without applying this node's transform, so the position has
                // to be added here.
                if (m_pBatchNode) newPos = newPos + m_obPosition;
                updateQuadWithParticle(p, newPos);
                ++m_uParticleIdx;
            } else {
                onParticleExpired(p);
                // Order does not matter, so the last particle fills the gap. With three alive and
                // index 0 expired, particle 2 moves to slot 0 and the count becomes 2.
                if (m_uParticleIdx != m_uParticleCount - 1) m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
                --m_uParticleCount;
                if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                    unscheduleUpdate();
                    m_uQuadCount = 0;
                    // Removal may release the last reference to this object, so nothing of it may
                    // be touched afterwards; hence the immediate return.
                    if (m_pParent) m_pParent->removeChild(this, true);
                    return;
                }
            }
        }
    }
    if (m_bVisible) {
        // The index now equals the number of survivors, and their quads lie without gaps from 0
        // on. With no live particles it is 0 and nothing is drawn.
        m_uQuadCount = m_uParticleIdx;
        m_bTransformSystemDirty = false;
    }
    if (!m_pBatchNode) postStep();
}

// Writes the quad at the current index, which therefore has to be the slot update() is working on.
// The position passed in is the corrected one, not the particle's own pos.
void CCParticleSystem::updateQuadWithParticle(tCCParticle* p, const CCPoint& newPos) {
    if (m_uParticleIdx >= m_quads.size()) return;
    ccV3F_C4B_T2F_Quad& q = m_quads[m_uParticleIdx];
    // Clamped before the conversion, because colour steps can overshoot 0..1 near the end of a
    // life. A value of 0.5 becomes 127.
    auto byte = [](float v) { return GLubyte(clampf(v * 255.0f, 0, 255)); };
    ccColor4B c;
    // For a premultiplied texture the colour must carry its alpha too: red 1.0 at alpha 0.5 is
    // written as 127 rather than 255.
    if (m_bOpacityModifyRGB) {
        float a = clampf(p->color.a, 0, 1);
        c = {byte(p->color.r * a), byte(p->color.g * a), byte(p->color.b * a), byte(p->color.a)};
    } else {
        c = {byte(p->color.r), byte(p->color.g), byte(p->color.b), byte(p->color.a)};
    }
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
    float s2 = p->size / 2;
    float x = newPos.x, y = newPos.y;
    if (p->rotation != 0) {
        // Negated because particle rotation is clockwise while the formulas turn
        // counter-clockwise. The corners are rotated about the particle's centre before the
        // position is added; at 90 degrees the bottom left corner ends up top left.
        float r = -CC_DEGREES_TO_RADIANS(p->rotation);
        float cr = std::cos(r), sr = std::sin(r);
        float x1 = -s2, y1 = -s2, x2 = s2, y2 = s2;
        q.bl.vertices = {x1 * cr - y1 * sr + x, x1 * sr + y1 * cr + y, 0};
        q.br.vertices = {x2 * cr - y1 * sr + x, x2 * sr + y1 * cr + y, 0};
        q.tr.vertices = {x2 * cr - y2 * sr + x, x2 * sr + y2 * cr + y, 0};
        q.tl.vertices = {x1 * cr - y2 * sr + x, x1 * sr + y2 * cr + y, 0};
    } else {
        q.bl.vertices = {x - s2, y - s2, 0};
        q.br.vertices = {x + s2, y - s2, 0};
        q.tl.vertices = {x - s2, y + s2, 0};
        q.tr.vertices = {x + s2, y + s2, 0};
    }
    // Texture rows normally run downwards, so the upper corners take 0; the flipped setting
    // exchanges the two.
    float top = m_bYCoordFlipped ? 1.0f : 0.0f, bottom = m_bYCoordFlipped ? 0.0f : 1.0f;
    q.bl.texCoords = {0, bottom};
    q.br.texCoords = {1, bottom};
    q.tl.texCoords = {0, top};
    q.tr.texCoords = {1, top};
}

// --- CCParticleSystemQuad ---------------------------------------------------------------------------

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    auto* p = new CCParticleSystemQuad();
    if (p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    auto* p = new CCParticleSystemQuad();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int n) {
    auto* p = new CCParticleSystemQuad();
    if (p->initWithTotalParticles(n)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

void CCParticleSystemQuad::draw() {
    // A batched system draws nothing itself, as the batch node submits its quads; drawing here as
    // well would show them twice.
    if (m_pBatchNode || m_uQuadCount == 0) return;
    Renderer* renderer = Renderer::current();
    // Joins the renderer's pending draw: neighbouring systems of one texture and blend draw together.
    renderer->drawTexturedQuads(m_pTexture, m_quads.data(), m_uQuadCount, m_tBlendFunc);
}

}  // namespace engine
