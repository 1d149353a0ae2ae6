#pragma once
// Image texts of the JWW family: a text element "^@BM" + image path + "," + numbers places an image.
// The numbers are the width and the height of the image box in drawing units, three numbers that trim
// the image (x, y and scale, fractions of the image) and the angle of the image in degrees.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

// "^@BM" at the start and a "," somewhere in the text.
bool IsJwwImageText(std::string_view text);

struct TJwwImageNumbers {
    std::string Path; // between "^@BM" and the first ",", as stored
    // Width, height, trim x, trim y, trim scale, angle; missing ones read 0, the width, 0, 0, 1, 0.
    std::array<double, 6> Values{0, 0, 0, 0, 1, 0};
    int32_t Given = 0; // numbers present in the text (one more than the "," after the path)
};

// As the drawers read an image text: the sixth number is everything after the fifth "," after the
// path, so a seventh field makes it 0. False for a text that is no image text.
bool ReadJwwImageText(std::string_view text, TJwwImageNumbers& image);

// As the block explosion reads one: the fields between the ","s, numbers after the sixth dropped; a
// missing height reads 0 here (the explosion keeps the proportions of the first two numbers only).
bool ReadJwwImageFields(std::string_view text, TJwwImageNumbers& image);

// A path whose first six characters are "%temp%" in any letter case names an image bound into the
// drawing: they are replaced by TempFolder, where the reader unpacked those images.
std::string ResolveJwwImagePath(const std::string& path);

} // namespace karvo
