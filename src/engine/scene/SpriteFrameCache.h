#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Sprite frames by name, loaded from sprite sheets: XML property lists of metadata format 2
// or 3 (rotated and trimmed frames, format-3 aliases), whose texture lies beside the plist.
// Frames stay cached until removed. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame (tests, application end).
    static void destroyInstance();

    // Adds every frame of the sheet; a sheet already loaded is not read again. A missing or
    // unreadable sheet, an unknown format or a missing texture logs a line and adds nothing
    // (false). A name already cached is replaced by the new sheet's frame.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr, logged once per name, when no loaded sheet has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Whether a loaded sheet has the frame; asks quietly, for pictures that may not exist.
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }
    void removeSpriteFrames();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _loadedSheets;
    std::unordered_set<std::string> _reportedMissing;
};

} // namespace engine
