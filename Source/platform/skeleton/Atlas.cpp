/*
 * Turns atlas text into pages and regions, has the host make the page textures, and works out each
 * region's place on its page as 0..1 coordinates. Load reads the bytes and hands them to Parse,
 * which runs the reader's two passes in a fixed order: Read fills the atlas from the text, then
 * Finish needs its page links and sizes. An error in either pass drops the half-built atlas, whose
 * destructor gives back the textures counted so far. Property parsers leave their message in the
 * reader, and Read adds the path and line number to it.
 */
#include "Internal.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace tarn::skel {

namespace {

constexpr size_t MaxFileBytes = 64u << 20;
constexpr int MaxPageSize = 1 << 16;
constexpr size_t MaxRegions = 1u << 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The path up to its last slash of either kind, without the slash; empty when there is none, so
// Finish then uses the page name alone.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

namespace detail {

// Reads the line-based atlas text: pages separated by blank lines, each a name line, "key: value"
// lines, then regions, each a name line followed by its own "key: value" lines.
class AtlasReader {
public:
    // Both references are kept, not copied, so the atlas and the path string must outlive the
    // reader.
    AtlasReader(Atlas& atlas, const std::string& path) : atlas(atlas), path(path) {}

    bool Read(std::string_view text, std::string& error) {
        std::vector<std::string_view> lines;
        // The test is <= so that text ending in a newline gives one last empty line, and empty
        // text gives a single empty line, which later ends in "no pages". The lines are views into
        // text, not copies.
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            lines.push_back(Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        bool newPage = true;
        AtlasPage* page = nullptr;
        AtlasRegion* region = nullptr;
        // Region bounds come in the 4.x form (bounds, offsets) or the older one (xy, size, orig,
        // offset); without an original size the packed size is taken when the region closes.
        bool hasOriginal = false;
        // The state is newPage (the next non-empty line names a page), page, and region, which is
        // null while page properties are read. As newPage starts true, page is set before any
        // property line can use it.
        for (const std::string_view line : lines) {
            ++lineNumber;
            if (line.empty()) {
                CloseRegion(region, hasOriginal);
                region = nullptr;
                newPage = true;
                continue;
            }
            const size_t colon = line.find(':');
            if (newPage) {
                if (colon != std::string_view::npos) return Fail("expected a page image name", error);
                auto created = std::make_unique<AtlasPage>();
                created->name = std::string(line);
                created->atlas = &atlas;
                atlas.pages.push_back(std::move(created));
                page = atlas.pages.back().get();
                newPage = false;
                continue;
            }
            if (colon == std::string_view::npos) {
                // Closes the previous region before emplace_back, because growing the vector may
                // move the regions and leave the old pointer dangling.
                CloseRegion(region, hasOriginal);
                if (atlas.regions.size() >= MaxRegions) return Fail("too many regions", error);
                atlas.regions.emplace_back();
                region = &atlas.regions.back();
                region->name = std::string(line);
                // Remembers the page by index, in step with atlas.regions; the pointers are filled
                // in after the loop.
                regionPages.push_back(atlas.pages.size() - 1);
                hasOriginal = false;
                continue;
            }
            const std::string_view key = Trim(line.substr(0, colon));
            // Leaves the split value in the values member, where the property methods pick it up.
            if (!ParseValues(Trim(line.substr(colon + 1)))) {
                return Fail("\"" + std::string(key) + "\" has an empty value", error);
            }
            // Before the first region of a page the line belongs to the page, afterwards to the
            // latest region. The property methods have already stored the message by the time they
            // return false, so Done only has to add the place.
            if (region ? !RegionProperty(*region, key, hasOriginal) : !PageProperty(*page, key)) return Done(error);
        }
        CloseRegion(region, hasOriginal);
        // From here on errors concern the whole file, and zero makes Done leave out the line
        // number, in Finish as well.
        lineNumber = 0;
        if (atlas.pages.empty()) return Fail("no pages", error);
        for (size_t i = 0; i < atlas.regions.size(); ++i) {
            atlas.regions[i].page = atlas.pages[regionPages[i]].get();
        }
        return true;
    }

    // Makes the page textures, then fixes each region's place on its page.
    bool Finish(std::string& error) {
        const std::string folder = Folder(path);
        for (auto& page : atlas.pages) {
            if (atlas.services.createPageTexture) {
                const std::string imagePath = folder.empty() ? page->name : folder + "/" + page->name;
                atlas.services.createPageTexture(atlas.services.user, *page, imagePath);
            }
            // Counted page by page, so that if a later check fails the destructor still disposes
            // of the pages already handled here.
            ++atlas.texturedPages;
        }
        // Runs after all the texture callbacks. A "size" of 0 passes the parser but is refused
        // here, which also keeps the divisions below from dividing by zero.
        for (auto& page : atlas.pages) {
            if (page->width <= 0 || page->height <= 0 || page->width > MaxPageSize || page->height > MaxPageSize) {
                return Fail("page \"" + page->name + "\" has no usable size", error);
            }
        }
        for (AtlasRegion& region : atlas.regions) {
            const AtlasPage& page = *region.page;
            // A quarter turn swaps the sides on the page while width and height stay those of the
            // upright image. A 30 by 10 region at 90 degrees covers 10 by 30 pixels, so at 0, 0 on
            // a 100 by 50 page u2 is 0.1 and v2 is 0.6.
            const bool sideways = region.degrees == 90 || region.degrees == 270;
            const int footprintWidth = sideways ? region.height : region.width;
            const int footprintHeight = sideways ? region.width : region.height;
            // Parsed positions and sizes cannot be negative, so only the right and lower edges
            // need a test. Both terms are at most 65536, so the sums fit an int.
            if (region.x + footprintWidth > page.width || region.y + footprintHeight > page.height) {
                return Fail("region \"" + region.name + "\" lies outside its page \"" + page.name + "\"", error);
            }
            region.u = static_cast<float>(region.x) / static_cast<float>(page.width);
            region.v = static_cast<float>(region.y) / static_cast<float>(page.height);
            region.u2 = static_cast<float>(region.x + footprintWidth) / static_cast<float>(page.width);
            region.v2 = static_cast<float>(region.y + footprintHeight) / static_cast<float>(page.height);
        }
        return true;
    }

private:
    bool Fail(const std::string& message, std::string& error) {
        // The parameter hides the member of the same name, hence this->.
        this->message = message;
        return Done(error);
    }

    // Builds the final error from the stored message and always returns false, so callers can
    // return its result directly.
    bool Done(std::string& error) {
        error = lineNumber > 0 ? path + ": line " + std::to_string(lineNumber) + ": " + message : path + ": " + message;
        return false;
    }

    // Records a message without its place, for the methods that have no error argument; Read
    // completes it through Done.
    bool Set(const std::string& text) {
        message = text;
        return false;
    }

    // Splits "a, b, c" into values; false when one is empty.
    bool ParseValues(std::string_view text) {
        values.clear();
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            // A length of npos takes the rest of the text, which handles the last value. "10, 20"
            // gives "10" and "20", while "10,,20" and a bare "key:" fail on the empty part.
            const std::string_view part = Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
            if (part.empty()) return false;
            values.push_back(part);
            if (comma == std::string_view::npos) return true;
            start = comma + 1;
        }
    }

    // Needs exactly count values, each within low..high with both ends allowed. On failure, out
    // may already hold the earlier numbers, which is why IntFields goes through a temporary array.
    bool Ints(std::string_view key, size_t count, int* out, int low, int high) {
        if (values.size() != count) {
            return Set("\"" + std::string(key) + "\" needs " + std::to_string(count) + " numbers");
        }
        for (size_t i = 0; i < count; ++i) {
            double number = 0;
            const char* first = values[i].data();
            const char* last = first + values[i].size();
            // Parsing as double accepts whole numbers in other spellings, such as "4.0" or "1e3",
            // and refuses "4.5". from_chars also reads "inf" and "nan", so the finite test is
            // needed, and comparing ptr with last rejects trailing text such as "12px".
            const auto result = std::from_chars(first, last, number);
            if (result.ec != std::errc() || result.ptr != last || !std::isfinite(number) || number != std::floor(number)) {
                return Set("\"" + std::string(key) + "\": \"" + std::string(values[i]) + "\" is not a whole number");
            }
            // Must come before the cast, since converting a double that does not fit an int is
            // undefined.
            if (number < low || number > high) {
                return Set("\"" + std::string(key) + "\": " + std::string(values[i]) + " is out of range");
            }
            out[i] = static_cast<int>(number);
        }
        return true;
    }

    // One whole number per field, in order; the fields change only when all numbers are good.
    bool IntFields(std::string_view key, int low, int high, std::initializer_list<int*> fields) {
        // Room for four numbers, so a caller may pass at most four fields.
        int n[4];
        if (!Ints(key, fields.size(), n, low, high)) return false;
        const int* number = n;
        for (int* field : fields) *field = *number++;
        return true;
    }

    bool PageProperty(AtlasPage& page, std::string_view key) {
        if (key == "size") {
            return IntFields(key, 0, MaxPageSize, {&page.width, &page.height});
        } else if (key == "format") {
            static const char* const names[] = {"Alpha", "Intensity", "LuminanceAlpha", "RGB565", "RGBA4444", "RGB888", "RGBA8888"};
            // The position in names becomes the enum value, so the table must keep the order of
            // PageFormat. Only the first value on the line is looked at.
            for (int i = 0; i < 7; ++i) {
                if (values[0] == names[i]) {
                    page.format = static_cast<PageFormat>(i);
                    return true;
                }
            }
            return Set("unknown page format \"" + std::string(values[0]) + "\"");
        } else if (key == "filter") {
            if (values.size() != 2) return Set("\"filter\" needs two values");
            return Filter(values[0], page.minFilter) && Filter(values[1], page.magFilter);
        } else if (key == "repeat") {
            const std::string_view r = values[0];
            if (r != "none" && r != "x" && r != "y" && r != "xy") return Set("unknown repeat \"" + std::string(r) + "\"");
            // Looks for the letters one by one: "xy" repeats on both axes, "x" only across, and
            // "none" contains neither letter, so both axes clamp.
            page.uWrap = r.find('x') != std::string_view::npos ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
            page.vWrap = r.find('y') != std::string_view::npos ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
        } else if (key == "pma") {
            return Bool(key, page.pma);
        }
        return true;  // other keys (scale, custom values) are not needed
    }

    bool Filter(std::string_view name, TextureFilter& out) {
        static const char* const names[] = {"Nearest", "Linear", "MipMap", "MipMapNearestNearest",
                                            "MipMapLinearNearest", "MipMapNearestLinear", "MipMapLinearLinear"};
        // As with the page format, the table position is the TextureFilter value, so both orders
        // must change together.
        for (int i = 0; i < 7; ++i) {
            if (name == names[i]) {
                out = static_cast<TextureFilter>(i);
                return true;
            }
        }
        return Set("unknown filter \"" + std::string(name) + "\"");
    }

    bool Bool(std::string_view key, bool& out) {
        if (values.size() == 1 && values[0] == "true") {
            out = true;
        } else if (values.size() == 1 && values[0] == "false") {
            out = false;
        } else {
            return Set("\"" + std::string(key) + "\" must be true or false");
        }
        return true;
    }

    bool RegionProperty(AtlasRegion& region, std::string_view key, bool& hasOriginal) {
        if (key == "bounds") {
            return IntFields(key, 0, MaxPageSize, {&region.x, &region.y, &region.width, &region.height});
        } else if (key == "xy") {
            return IntFields(key, 0, MaxPageSize, {&region.x, &region.y});
        } else if (key == "size") {
            return IntFields(key, 0, MaxPageSize, {&region.width, &region.height});
        } else if (key == "offsets") {
            // Offsets may be negative, and the one range given here applies to all four numbers,
            // the original size included.
            if (!IntFields(key, -MaxPageSize, MaxPageSize,
                           {&region.offsetX, &region.offsetY, &region.originalWidth, &region.originalHeight})) {
                return false;
            }
            hasOriginal = true;
        } else if (key == "offset") {
            // Does not set hasOriginal: an offset alone says nothing about the original size, so
            // CloseRegion still fills that in.
            return IntFields(key, -MaxPageSize, MaxPageSize, {&region.offsetX, &region.offsetY});
        } else if (key == "orig") {
            if (!IntFields(key, 0, MaxPageSize, {&region.originalWidth, &region.originalHeight})) return false;
            hasOriginal = true;
        } else if (key == "rotate") {
            if (values.size() == 1 && values[0] == "true") {
                region.degrees = 90;
            } else if (values.size() == 1 && values[0] == "false") {
                region.degrees = 0;
            } else {
                int degrees = 0;
                if (!Ints(key, 1, &degrees, 0, 360)) return false;
                if (degrees % 90 != 0) return Set("\"rotate\" must be 0, 90, 180 or 270 degrees");
                // 360 is accepted and stored as 0, so later code only meets 0, 90, 180 and 270
                // from this key.
                region.degrees = degrees % 360;
            }
        } else if (key == "index") {
            return IntFields(key, -1, 1 << 24, {&region.index});
        }
        return true;  // split, pad and custom values are not needed
    }

    // Called at a blank line, at the next region's name and at the end of the text, so it runs
    // once the region's keys are all known, whatever their order. It does nothing when no region
    // is open.
    static void CloseRegion(AtlasRegion* region, bool hasOriginal) {
        if (region && !hasOriginal) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
    }

    Atlas& atlas;
    const std::string& path;
    // Views into the text being read, replaced at each property line.
    std::vector<std::string_view> values;
    std::vector<size_t> regionPages;
    std::string message;
    int lineNumber = 0;
};

}  // namespace detail

std::unique_ptr<Atlas> Atlas::Load(const std::string& path, const Services& services, void* userObject,
                                   std::string& error) {
    std::vector<char> bytes;
    if (!ReadFile(services, path, bytes)) {
        error = path + ": cannot read the file";
        return nullptr;
    }
    return Parse(std::string_view(bytes.data(), bytes.size()), path, services, userObject, error);
}

std::unique_ptr<Atlas> Atlas::Parse(std::string_view text, const std::string& path, const Services& services,
                                    void* userObject, std::string& error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    // Set before the reader runs, because Finish and the destructor call through the atlas's own
    // services.
    atlas->services = services;
    atlas->userObject = userObject;
    if (text.size() > MaxFileBytes) {
        error = path + ": the file is too large";
        return nullptr;
    }
    if (text.find('\0') != std::string_view::npos) {
        error = path + ": not an atlas text file";
        return nullptr;
    }
    detail::AtlasReader reader(*atlas, path);
    // Region and page names are copied into strings while reading, so the atlas does not depend on
    // text after this returns.
    if (!reader.Read(text, error)) return nullptr;
    if (!reader.Finish(error)) return nullptr;  // the atlas's destructor releases any textures made
    return atlas;
}

Atlas::~Atlas() {
    if (!services.disposePageTexture) return;
    for (size_t i = 0; i < texturedPages; ++i) services.disposePageTexture(services.user, *pages[i]);
}

// Exact, case-sensitive match in file order; when names repeat, the first region wins. Returns
// null when there is none.
const AtlasRegion* Atlas::FindRegion(std::string_view name) const {
    for (const AtlasRegion& region : regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

}  // namespace tarn::skel
