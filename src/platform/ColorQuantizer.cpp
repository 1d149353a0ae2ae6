/*
 * Replaces the colours of a picture by a small palette computed from the picture itself. One pass
 * over the pixels fills a histogram of coarse colour bins; boxes of bins are then split until
 * there are enough of them, and each box gives the mean of its pixels as a palette colour. A
 * second pass maps the pixels through a lookup that remembers its answer per bin, either directly
 * or while spreading the rounding error to neighbours. The histogram must be complete before the
 * first box is fitted, as the splitting reads nothing else.
 */
#include "platform/ColorQuantizer.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace karvo {
namespace {

constexpr int kBins = 32; // per channel: the high 5 bits
constexpr int kBinCount = kBins * kBins * kBins;

// Each channel must be 0 to 255 to stay inside the tables. For example (255, 8, 0) gives (31 * 32
// + 1) * 32 + 0 = 31776.
int BinOf(int r, int g, int b) {
    return ((r >> 3) * kBins + (g >> 3)) * kBins + (b >> 3);
}

struct Histogram {
    std::vector<uint32_t> Count = std::vector<uint32_t>(kBinCount);
    // Sums of the full 8-bit values, so a palette colour is a true mean and not a bin centre.
    std::vector<std::array<uint64_t, 3>> Sum = std::vector<std::array<uint64_t, 3>>(kBinCount);
};

// A box of bins, bounds inclusive, per channel.
struct Box {
    std::array<int, 3> Lo{0, 0, 0};
    std::array<int, 3> Hi{kBins - 1, kBins - 1, kBins - 1};
    uint64_t Count = 0;
};

template <typename F> void ForEachBin(const Box& box, F f) {
    for (int r = box.Lo[0]; r <= box.Hi[0]; ++r)
        for (int g = box.Lo[1]; g <= box.Hi[1]; ++g)
            for (int b = box.Lo[2]; b <= box.Hi[2]; ++b)
                f(r, g, b, (r * kBins + g) * kBins + b);
}

// Shrinks the box to the bins that hold pixels and counts them.
void Fit(Box& box, const Histogram& h) {
    Box fitted;
    // Inverted bounds let the first filled bin set both ends. A box without pixels stays inverted,
    // and ForEachBin then visits nothing.
    fitted.Lo = {kBins, kBins, kBins};
    fitted.Hi = {-1, -1, -1};
    ForEachBin(box, [&](int r, int g, int b, int bin) {
        if (h.Count[bin] == 0) return;
        const int c[3] = {r, g, b};
        for (int k = 0; k < 3; ++k) {
            fitted.Lo[k] = std::min(fitted.Lo[k], c[k]);
            fitted.Hi[k] = std::max(fitted.Hi[k], c[k]);
        }
        fitted.Count += h.Count[bin];
    });
    box = fitted;
}

int LongestSide(const Box& box) {
    int axis = 0;
    // The strict comparison leaves ties with the earlier channel, red before green before blue.
    for (int k = 1; k < 3; ++k)
        if (box.Hi[k] - box.Lo[k] > box.Hi[axis] - box.Lo[axis]) axis = k;
    return axis;
}

// Splits at the median along the longest side; false when the box is a single bin.
bool Split(Box& box, Box& other, const Histogram& h) {
    const int axis = LongestSide(box);
    if (box.Hi[axis] == box.Lo[axis]) return false;
    std::array<uint64_t, kBins> slice{};
    ForEachBin(box, [&](int r, int g, int b, int bin) {
        const int c[3] = {r, g, b};
        slice[static_cast<size_t>(c[axis])] += h.Count[bin];
    });
    uint64_t below = 0;
    int cut = box.Lo[axis];
    // Stopping at Hi - 1 leaves at least one slice for the other half. Slices of 10, 1 and 1
    // pixels cut after the first, since 10 * 2 >= 12. The box was fitted before, so both its end
    // slices hold pixels and neither half comes out empty.
    for (; cut < box.Hi[axis] - 1; ++cut) {
        below += slice[static_cast<size_t>(cut)];
        if (below * 2 >= box.Count) break;
    }
    other = box;
    box.Hi[axis] = cut;
    other.Lo[axis] = cut + 1;
    Fit(box, h);
    Fit(other, h);
    return true;
}

std::vector<uint32_t> MedianCutPalette(const Histogram& h, int colors) {
    std::vector<Box> boxes(1);
    Fit(boxes[0], h);
    std::vector<bool> single(1, false);
    while (static_cast<int>(boxes.size()) < colors) {
        // The box with the most pixels times its longest side goes first.
        int best = -1;
        uint64_t bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (single[i]) continue;
            const int axis = LongestSide(boxes[i]);
            // 100 pixels over 4 bins score 400 and go before 300 pixels in one bin, which score
            // 300.
            const uint64_t score =
                boxes[i].Count * static_cast<uint64_t>(boxes[i].Hi[axis] - boxes[i].Lo[axis] + 1);
            if (best < 0 || score > bestScore) {
                best = static_cast<int>(i);
                bestScore = score;
            }
        }
        if (best < 0) break;
        Box other;
        if (!Split(boxes[static_cast<size_t>(best)], other, h)) {
            // A single bin cannot be divided; marking it keeps it from being chosen again, and the
            // loop ends early once no other box is left.
            single[static_cast<size_t>(best)] = true;
            continue;
        }
        boxes.push_back(other);
        single.push_back(false);
    }
    std::vector<uint32_t> palette;
    for (const Box& box : boxes) {
        std::array<uint64_t, 3> sum{};
        ForEachBin(box, [&](int, int, int, int bin) {
            for (int k = 0; k < 3; ++k)
                sum[static_cast<size_t>(k)] += h.Sum[bin][static_cast<size_t>(k)];
        });
        if (box.Count == 0) continue;
        const auto mean = [&](int k) {
            // Adding half the count rounds to the nearest value: a sum of 7 over 2 pixels gives (7
            // + 1) / 2 = 4.
            return static_cast<uint32_t>((sum[static_cast<size_t>(k)] + box.Count / 2) / box.Count);
        };
        palette.push_back(mean(0) << 16 | mean(1) << 8 | mean(2));
    }
    return palette;
}

int Channel(uint32_t c, int k) {
    return static_cast<int>((c >> (16 - 8 * k)) & 0xFF);
}

// The nearest palette colour of each bin's centre, looked up when first asked.
class NearestColor {
public:
    // The palette is held by reference and must outlive this object; -1 marks a bin not looked up
    // yet.
    explicit NearestColor(const std::vector<uint32_t>& palette) : palette_(palette), cache_(kBinCount, -1) {}

    uint32_t Of(int r, int g, int b) {
        const int bin = BinOf(r, g, b);
        if (cache_[static_cast<size_t>(bin)] < 0) {
            // The centre stands for the whole bin, so the answer does not depend on which of its
            // colours came first: 13 becomes 8 + 4 = 12.
            const int c[3] = {(r & ~7) + 4, (g & ~7) + 4, (b & ~7) + 4};
            int best = 0;
            int bestDistance = -1;
            for (size_t i = 0; i < palette_.size(); ++i) {
                int d = 0;
                for (int k = 0; k < 3; ++k) {
                    const int e = Channel(palette_[i], k) - c[k];
                    d += e * e;
                }
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            cache_[static_cast<size_t>(bin)] = best;
        }
        return palette_[static_cast<size_t>(cache_[static_cast<size_t>(bin)])];
    }

private:
    const std::vector<uint32_t>& palette_;
    std::vector<int> cache_;
};

bool HasAtMostColors(const std::vector<uint32_t>& pixels, int colors) {
    std::unordered_set<uint32_t> seen;
    for (uint32_t p : pixels) {
        // The top byte is masked off, so pixels differing only there count as one colour.
        seen.insert(p & 0xFFFFFF);
        if (static_cast<int>(seen.size()) > colors) return false;
    }
    return true;
}

} // namespace

void ReduceToPalette(std::vector<uint32_t>& pixels, int width, int height, int colors, bool dither) {
    if (width <= 0 || height <= 0 || colors < 1) return;
    // The dithering loop indexes by row and column and would run past a shorter vector.
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    if (HasAtMostColors(pixels, colors)) return;
    Histogram h;
    for (uint32_t p : pixels) {
        const int r = Channel(p, 0);
        const int g = Channel(p, 1);
        const int b = Channel(p, 2);
        const int bin = BinOf(r, g, b);
        ++h.Count[static_cast<size_t>(bin)];
        h.Sum[static_cast<size_t>(bin)][0] += static_cast<uint64_t>(r);
        h.Sum[static_cast<size_t>(bin)][1] += static_cast<uint64_t>(g);
        h.Sum[static_cast<size_t>(bin)][2] += static_cast<uint64_t>(b);
    }
    const std::vector<uint32_t> palette = MedianCutPalette(h, colors);
    if (palette.empty()) return;
    NearestColor nearest(palette);
    const auto w = static_cast<size_t>(width);
    if (!dither) {
        for (uint32_t& p : pixels)
            p = nearest.Of(Channel(p, 0), Channel(p, 1), Channel(p, 2));
        return;
    }
    // Floyd-Steinberg: 7/16 of the error to the right, 3/16, 5/16 and 1/16 to the row below.
    std::vector<std::array<int, 3>> here(w + 2);
    // Entry x + 1 belongs to column x. The spare entry at each end takes the error pushed past the
    // picture's edges, so no edge tests are needed.
    std::vector<std::array<int, 3>> below(w + 2);
    for (int y = 0; y < height; ++y) {
        std::fill(below.begin(), below.end(), std::array<int, 3>{});
        for (size_t x = 0; x < w; ++x) {
            uint32_t& p = pixels[static_cast<size_t>(y) * w + x];
            int c[3];
            // Errors are stored in sixteenths and divided only here: an error of 10 sends 70 to
            // the right, which adds 4. The clamp keeps the sum a valid channel for the bin lookup.
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(Channel(p, k) + here[x + 1][static_cast<size_t>(k)] / 16, 0, 255);
            const uint32_t chosen = nearest.Of(c[0], c[1], c[2]);
            for (int k = 0; k < 3; ++k) {
                const int e = c[k] - Channel(chosen, k);
                const auto kk = static_cast<size_t>(k);
                here[x + 2][kk] += e * 7;
                below[x][kk] += e * 3;
                below[x + 1][kk] += e * 5;
                below[x + 2][kk] += e;
            }
            p = chosen;
        }
        // The errors gathered for the next row become current; the old row's buffer is cleared at
        // the top of the loop.
        std::swap(here, below);
    }
}

} // namespace karvo
