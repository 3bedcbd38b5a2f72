#pragma once
// Record numbers and constants of the Windows metafile format that page
// files use (shared by the writer and the reader).

#include <cstdint>

namespace rt::wmf {

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr int kPlaceableBytes = 22;
inline constexpr int kHeaderWords = 9;
inline constexpr int kUnitsPerInch = 1000;

// Function codes of the records page files use, and of the others a reader
// of outside metafiles draws.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSaveDC = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDC = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kEscape = 0x0626,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

inline constexpr std::uint16_t kMmAnisotropic = 8;
inline constexpr std::uint16_t kTransparent = 1;
inline constexpr std::uint16_t kTaBaseline = 24;
inline constexpr std::uint16_t kWinding = 2;
inline constexpr std::uint16_t kPsSolid = 0;
inline constexpr std::uint16_t kPsNull = 5;
inline constexpr std::uint16_t kBsSolid = 0;
inline constexpr std::uint16_t kBsNull = 1;
inline constexpr std::uint16_t kEtoOpaque = 0x0002;
inline constexpr std::uint16_t kEtoClipped = 0x0004;
inline constexpr std::uint16_t kMfComment = 0x000F;
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr char kUtf8Tag[4] = {'V', 'L', 'M', 'U'};

}  // namespace rt::wmf
