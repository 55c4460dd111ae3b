/*
 * Saves content through the engine's FileUtils, which takes content before path.
 */
#include "utils/FileOperation.h"

#include "engine/platform/FileUtils.h"

bool FileOperation::saveFile(const std::string& path, const std::string& content)
{
    return engine::FileUtils::getInstance()->writeStringToFile(content, path);
}
