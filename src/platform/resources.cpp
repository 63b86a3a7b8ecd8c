#include "platform/resources.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <sys/stat.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/file_bytes.h"
#include "platform/log.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

struct Extension {
    const char* suffix;
    AssetKind kind;
};
constexpr Extension kExtensions[] = {
    {".json", AssetKind::Text},
    {".txt", AssetKind::Text},
    {".mat", AssetKind::Material},
    {".png", AssetKind::Picture},
    {".ogg", AssetKind::Sound},
};

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& RootPath() {
    static std::string root = QUIZRUN_SOURCE_ASSETS;
    return root;
}

// Decoded sounds by resource path; a path that failed keeps its nullptr, so it is not decoded again.
// Pictures whose decoding failed and was reported, by path; the renderer's threads may ask too.
std::mutex& PictureMutex() {
    static std::mutex m;
    return m;
}

std::set<std::string, std::less<>>& ReportedPictures() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}

std::mutex& SoundMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>>& Sounds() {
    static std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> sounds;
    return sounds;
}

struct Found {
    AssetKind kind = AssetKind::Missing;
    std::string file;
};

// A relative path of plain segments: no "..", not absolute, no NUL.
bool IsConfinedSyntax(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The path with every link and "." resolved (realpath, not std::filesystem: the browser build is
// smaller without it); nothing when it does not exist.
std::optional<std::string> RealPath(const std::string& path) {
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// True when `inner` (a real path) lies inside `root` (a real path).
bool IsInside(const std::string& inner, const std::string& root) {
    if (root == "/") return true;
    return inner.compare(0, root.size(), root) == 0 && (inner.size() == root.size() || inner[root.size()] == '/');
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Found Find(std::string_view path) {
    if (!IsConfinedSyntax(path)) return {};
    const std::string root = Resources::Root();
    const std::optional<std::string> realRoot = RealPath(root);
    if (!realRoot) return {};

    Found found;
    for (const auto& ext : kExtensions) {
        std::string candidate = root + "/" + std::string(path) + ext.suffix;
        if (!IsRegularFile(candidate)) continue;
        if (found.kind != AssetKind::Missing) {
            Log::Error("resource " + std::string(path) + " names more than one asset; using " +
                       found.file.substr(found.file.rfind('/') + 1));
            break;
        }
        found = {ext.kind, std::move(candidate)};
    }
    if (found.kind == AssetKind::Missing) return {};
    std::optional<std::string> real = RealPath(found.file);
    if (!real || !IsInside(*real, *realRoot)) return {};
    found.file = std::move(*real);
    return found;
}

std::optional<std::string> ReadFile(const std::string& file) { return FileBytes::Read(file); }

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Why stb_image must not see this PNG, or nothing. Its chunks are walked as the decoder walks them, up to
// the end marker: an empty image data chunk before any image data has the decoder copy nothing into a
// buffer it has not made yet, a null pointer (undefined). No encoder writes an empty chunk first.
std::string PngProblem(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (!bytes.starts_with(kSignature)) return {};  // the decoder refuses it by itself
    uint64_t imageData = 0;
    for (size_t at = kSignature.size(); at + 8 <= bytes.size();) {
        const uint32_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        if (type == "IDAT") {
            if (length == 0 && imageData == 0) return "its image data starts with an empty chunk";
            imageData += length;
        }
        at += 12 + static_cast<size_t>(length);  // the length, the type, the data and its check
    }
    return {};
}

}  // namespace

void Resources::SetRoot(std::string path) {
    {
        std::lock_guard<std::mutex> lock(RootMutex());
        RootPath() = std::move(path);
    }
    {
        std::lock_guard<std::mutex> lock(SoundMutex());
        Sounds().clear();
    }
    std::lock_guard<std::mutex> lock(PictureMutex());
    ReportedPictures().clear();
}

std::string Resources::Root() {
    std::lock_guard<std::mutex> lock(RootMutex());
    return RootPath();
}

AssetKind Resources::KindOf(std::string_view path) { return Find(path).kind; }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const Found found = Find(path);
    if (found.kind != AssetKind::Text) return std::nullopt;
    return ReadFile(found.file);
}

std::optional<Material> Resources::LoadMaterial(std::string_view path) {
    const Found found = Find(path);
    if (found.kind != AssetKind::Material) return std::nullopt;
    const auto text = ReadFile(found.file);
    if (!text) return std::nullopt;
    return Material::Parse(*text, std::string(path));
}

std::optional<Texture> Resources::LoadTexture(std::string_view path) {
    const Found found = Find(path);
    if (found.kind != AssetKind::Picture) return std::nullopt;
    const auto bytes = ReadFile(found.file);
    if (!bytes) return std::nullopt;
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("picture " + std::string(path) + " is too large to decode");
        return std::nullopt;
    }
    if (const std::string problem = PngProblem(*bytes); !problem.empty()) {
        std::lock_guard<std::mutex> lock(PictureMutex());
        if (ReportedPictures().insert(std::string(path)).second)
            Log::Error("picture " + std::string(path) + " could not be decoded: " + problem);
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                            static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::lock_guard<std::mutex> lock(PictureMutex());
        if (ReportedPictures().insert(std::string(path)).second)
            Log::Error("picture " + std::string(path) + " could not be decoded: " + stbi_failure_reason());
        return std::nullopt;
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    texture.path = std::string(path);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<const SoundClip> Resources::LoadSound(std::string_view path) {
    std::lock_guard<std::mutex> lock(SoundMutex());
    auto& sounds = Sounds();
    if (const auto it = sounds.find(path); it != sounds.end()) return it->second;
    std::shared_ptr<const SoundClip> result;
    const Found found = Find(path);
    // A sound that is not there yet is looked for again at the next load: the web page may fetch a
    // clip (the music) after the game has started.
    if (found.kind == AssetKind::Missing) return nullptr;
    if (found.kind == AssetKind::Sound) {
        if (const auto bytes = ReadFile(found.file)) {
            std::string error;
            if (auto clip = VorbisDecoder::Decode(*bytes, error)) {
                clip->path = std::string(path);
                result = std::make_shared<const SoundClip>(std::move(*clip));
            } else {
                Log::Error("sound " + std::string(path) + " could not be decoded: " + error);
            }
        }
    }
    sounds.emplace(std::string(path), result);
    return result;
}

void Resources::ResetForTests() { SetRoot(QUIZRUN_SOURCE_ASSETS); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Resources", Platform::ProcessState::Order::Platform, &Platform::Resources::ResetForTests};
}  // namespace
