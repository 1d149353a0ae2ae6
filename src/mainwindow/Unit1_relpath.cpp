// Saving a JWW drawing with its placed images copied beside it under relative names. The drawing's
// image texts choose which local files are copied and where: only image files are copied, and only
// into the output folder or below it.
#include "mainwindow/Unit1.h"

#include "foundation/Func_.h"
#include "foundation/UFCopy.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "mainwindow/ImageReferences.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/SjisBytes.h"

namespace karvo {

using namespace karvo::literals;

namespace {

// Numbered names tried before a name is given up as it is.
constexpr int32_t kMaxNumberedName = 9999;

// A value as the drawing stores it ("img\pic.jpg") as a native path below the output folder.
std::string NativeRelative(const std::string& value) {
    std::string native;
    native.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (IsSjisLeadByte(c) && i + 1 < value.size()) {
            native += value[i];
            native += value[++i];
        } else {
            native += c == '\\' ? '/' : value[i];
        }
    }
    return native;
}

// The extension of a value's file name with its dot, and the value without it.
void SplitExtension(const std::string& value, std::string& stem, std::string& extension) {
    const std::string name = StoredFileName(value);
    const size_t dot = name.rfind('.');
    const size_t cut = dot == std::string::npos ? value.size() : value.size() - name.size() + dot;
    stem = value.substr(0, cut);
    extension = value.substr(cut);
}

// Two files are the same image when their sizes and last-write times (to the second) agree.
bool SameImage(const std::string& a, const std::string& b) {
    int64_t sizeA = 0, sizeB = 0;
    std::string stampA, stampB;
    TForm1::GetFileSizeAndTime(a, sizeA, stampA);
    TForm1::GetFileSizeAndTime(b, sizeB, stampB);
    return !stampA.empty() && sizeA == sizeB && stampA == stampB;
}

// The number after the last "~" of a value, up to the first "." after it (0 when not a number).
int32_t NumberAfterTilde(const std::string& value) {
    const size_t tilde = value.rfind('~');
    if (tilde == std::string::npos) return 0;
    const size_t dot = value.find('.', tilde);
    return StrToIntZero(
        value.substr(tilde + 1, dot == std::string::npos ? std::string::npos : dot - tilde - 1));
}

class TRelativePathSave {
public:
    TRelativePathSave(const TJwwData& doc, const std::string& drawingFile, const std::string& path,
                      const TMainSettings& settings)
        : doc_(doc), drawingFolder_(FolderOfPath(drawingFile)), output_(FolderOfPath(path) + "/"),
          settings_(settings) {}

    // Steps 1 to 7: the map filled and the images copied; false when a copy failed.
    bool Prepare() {
        Collect();
        UseSubfolder();
        for (size_t p = 0; p < ImageNameMap.size(); ++p)
            NameEntry(p);
        const bool copied = CopyImages();
        // The writer sees bound images' texts without "%temp%": their keys lose TempFolder.
        for (TStr2List& entry : ImageNameMap)
            if (!TempFolder.empty() && UpperCaseSjis(entry.Key).starts_with(UpperCaseSjis(TempFolder)))
                entry.Key = entry.Key.substr(TempFolder.size());
        return copied;
    }

private:
    void Collect() {
        for (const TImageReference& reference : CollectImageReferences(doc_)) {
            const std::string key = reference.Bound ? TempFolder + reference.Path : reference.Path;
            const std::string name = StoredFileName(key);
            // A name that is empty, "." or ".." names no file to copy; such a text stays as it is.
            if (!IsPlainFileName(name)) continue;
            const std::string upper = UpperCaseSjis(key);
            bool known = false;
            for (const TStr2List& entry : ImageNameMap)
                known = known || UpperCaseSjis(entry.Key) == upper;
            if (!known) ImageNameMap.push_back({key, name});
        }
        ImageNameCount = static_cast<int32_t>(ImageNameMap.size());
    }

    void UseSubfolder() {
        const std::string& folder = settings_.ImageSubfolder;
        if (settings_.ImagesToSubfolder != 1 || folder.empty()) return;
        // The subfolder must lie below the output folder; one that leads elsewhere is not used.
        const std::string native = output_ + NativeRelative(folder);
        if (!IsInsideFolder(native, output_) || IsSameFile(native, output_)) return;
        prefix_ = folder + "\\";
        for (TStr2List& entry : ImageNameMap)
            entry.Value = prefix_ + entry.Value;
        if (!DirectoryExists(native)) CreateFolderPath(native);
    }

    std::string Source(size_t p, bool tempAttempt) const {
        return ImageSourceOf(ImageNameMap[p].Key, drawingFolder_, tempAttempt);
    }
    std::string InOutput(const std::string& value) const { return output_ + NativeRelative(value); }

    bool ValueTakenBefore(size_t p, const std::string& value) const {
        const std::string upper = UpperCaseSjis(value);
        for (size_t i = 0; i < p; ++i)
            if (UpperCaseSjis(ImageNameMap[i].Value) == upper) return true;
        return false;
    }

    // Step 5: a name in the output folder that is not another image's.
    void NameEntry(size_t p) {
        std::string& value = ImageNameMap[p].Value;
        const std::string source = Source(p, false);
        if (PathExists(InOutput(value))) {
            if (source.empty()) return;
            if (!SameImage(source, InOutput(value))) {
                std::string stem, extension;
                SplitExtension(value, stem, extension);
                for (int32_t k = 1; k <= kMaxNumberedName; ++k) {
                    const std::string candidate = stem + "~" + std::to_string(k) + extension;
                    if (!PathExists(InOutput(candidate)) || SameImage(source, InOutput(candidate))) {
                        value = prefix_ + StoredFileName(candidate);
                        break;
                    }
                }
            }
        }
        if (source.empty()) return;
        const std::string upper = UpperCaseSjis(value);
        for (size_t i = 0; i < p; ++i) {
            if (UpperCaseSjis(ImageNameMap[i].Value) != upper) continue;
            const std::string earlier = Source(i, true);
            if (earlier.empty() || SameImage(earlier, source)) continue;
            const std::string& other = ImageNameMap[i].Value;
            int32_t k = other.find('~') == std::string::npos ? 1 : NumberAfterTilde(other) + 1;
            std::string stem, extension;
            SplitExtension(value, stem, extension);
            const size_t tilde = stem.rfind('~');
            if (tilde != std::string::npos) stem.resize(tilde);
            for (const int32_t last = k + kMaxNumberedName; k <= last; ++k) {
                const std::string candidate = stem + "~" + std::to_string(k) + extension;
                if (!PathExists(InOutput(candidate)) && !ValueTakenBefore(p, candidate)) {
                    value = candidate;
                    break;
                }
            }
            break;
        }
    }

    // Step 6: each image not yet in the output folder is copied there with its date.
    bool CopyImages() const {
        bool allCopied = true;
        for (size_t p = 0; p < ImageNameMap.size(); ++p) {
            const std::string source = Source(p, true);
            const std::string target = InOutput(ImageNameMap[p].Value);
            if (source.empty() || PathExists(target) || !IsInsideFolder(target, output_)) continue;
            if (!CopyFileKeepDate(source, target)) allCopied = false;
        }
        return allCopied;
    }

    const TJwwData& doc_;
    std::string drawingFolder_;
    std::string output_;
    const TMainSettings& settings_;
    std::string prefix_; // ImageSubfolder and "\" when the images go there
};

} // namespace

bool TForm1::SaveWithRelativeImagePaths(const std::string& path) {
    ImageNameMap.clear();
    ImageNameCount = 0;
    TRelativePathSave save(*JwwDoc, CurrentFile, path, Settings);
    const bool copied = save.Prepare();
    JwwDoc->SetWriteMode(11);
    const bool saved = JwwDoc->SaveToFile(path, JwwDoc->Header.Version);
    if (saved)
        SetStatusText(
            1,
            copied
                ? "「画像を相対パスにして保存」を行いました。"_sjis
                : "「画像を相対パスにして保存」を行いましたが一部の画像ファイルコピーが出来ませんでした。"_sjis);
    ImageNameMap.clear();
    ImageNameCount = 0;
    return saved;
}

} // namespace karvo
