// Textures loaded from picture files, shared by name.
//
// A name is resolved through FileUtils; the cache keeps one texture per
// resolved file. A missing or unreadable picture is logged with its name and
// gives null (nothing is cached, a later call tries again). Pictures that come
// from memory rather than a file (particle definitions carry theirs) are kept
// under their key exactly as given. Game thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/image.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of the picture file, loading it on first use. Null when missing.
    Texture2D* addImage(const std::string& name);
    // The cached texture, without loading; null when not cached.
    Texture2D* textureForName(const std::string& name) const;

    // A texture of a decoded picture (straight alpha), cached under key as
    // given, not resolved to a file. Keeps a copy of the picture so that
    // reloadAllTextures can restore it. Null (logged) when the picture is empty.
    Texture2D* addImage(const std::string& key, const Image& image);
    // The texture addImage(key, image) cached, or null; no file lookup.
    Texture2D* textureForKey(const std::string& key) const;

    void removeAllTextures();
    // Drops textures that nobody but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForName(const std::string& name);

    // Pictures loaded from now on are trimmed of their transparent margins and
    // packed onto shared atlas pages (both on by default; off shows every
    // picture as a texture of its own, as tests of the plain case need).
    void setPacking(bool pack) { packing_ = pack; }
    void setTrimming(bool trim) { trimming_ = trim; }
    bool packing() const { return packing_; }
    // Off-thread loading: addImage reads only a picture file's header and
    // hands the decoding to worker threads; the upload happens in a later
    // frame (finishDecoded) or at the picture's first draw, whichever comes
    // first. Pictures in the writable folder are always read at once. Off by
    // default; the players turn it on.
    void setDecodingOffThread(bool on) { offThread_ = on; }
    bool decodingOffThread() const { return offThread_; }
    // Pictures whose pixels nobody will see (a null device whose frames are
    // not looked at): picture files are read only as far as their size, and
    // their textures are made at that size with no pixels and no trimming.
    // Pictures in the writable folder are still read whole. Off by default.
    void setPixelsUnseen(bool on) { pixelsUnseen_ = on; }
    bool pixelsUnseen() const { return pixelsUnseen_; }
    // Uploads pictures whose decode has finished and, while time is left,
    // decodes waiting ones on this thread too (those expected to fit), until
    // budgetMs of wall time is spent; returns how many were uploaded. The
    // director calls it before each drawing.
    std::size_t finishDecoded(double budgetMs);
    // Pictures still waiting for their decode.
    std::size_t pendingCount() const;
    bool trimming() const { return trimming_; }

    std::size_t count() const { return textures_.size(); }
    std::size_t memoryBytes() const;
    // Logs one line per texture (name, references, size, memory) and a total.
    void dumpCachedTextureInfo() const;

    // After the GL surface was re-created the device keeps its handles but
    // loses their pixels: decode every cached picture again and upload it into
    // the same texture. Returns how many were restored.
    std::size_t reloadAllTextures();

private:
    std::string keyFor(const std::string& name) const;
    void keep(std::map<std::string, Texture2D*>::iterator it, const std::string& key, Texture2D* texture);
    static bool isWritable(const std::string& path);
    std::map<std::string, Texture2D*> textures_;  // retained, by resolved path (or memory key)
    std::map<std::string, Image> memoryImages_;    // pictures of the memory keys, for restoring
    bool packing_ = true;
    bool trimming_ = true;
    bool offThread_ = false;
    bool pixelsUnseen_ = false;
};

}  // namespace engine
