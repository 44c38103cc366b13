#pragma once

#include <cstdint>
#include <optional>

namespace zuvo {

// Office's shape kinds, carried through the shape records as raw 32-bit values.
enum class MsoShapeType : int32_t {
    msoShapeTypeMixed = -2,
    msoAutoShape = 1,
    msoCallout = 2,
    msoChart = 3,
    msoComment = 4,
    msoFreeform = 5,
    msoGroup = 6,
    msoEmbeddedOLEObject = 7,
    msoFormControl = 8,
    msoLine = 9,
    msoLinkedOLEObject = 10,
    msoLinkedPicture = 11,
    msoOLEControlObject = 12,
    msoPicture = 13,
    msoPlaceholder = 14,
    msoTextEffect = 15,
    msoMedia = 16,
    msoTextBox = 17,
    msoScriptAnchor = 18,
    msoTable = 19,
    msoCanvas = 20,
    msoDiagram = 21,
    msoInk = 22,
    msoInkComment = 23,
    msoSmartArt = 24,
    msoSlicer = 25,
    msoWebVideo = 26,
};

// Office's auto-shape kinds: -2 (mixed) and every value from 1 to 183.
// Only the cases the code names are spelt out; every other valid raw value is
// still a case, reached through FromRaw.
enum class MsoAutoShapeType : int32_t {
    msoShapeMixed = -2,
    msoShapeRectangle = 1,
    msoShapeRoundedRectangle = 5,
    msoShapeOval = 9,
    msoShapeLineCallout1BorderandAccentBar = 121,
    msoShapeNotPrimitive = 138,
    msoShapeLineInverse = 183,
};

// The case of a raw value, or nothing when the value names no case.
std::optional<MsoShapeType> MsoShapeTypeFromRaw(int32_t raw);
std::optional<MsoAutoShapeType> MsoAutoShapeTypeFromRaw(int32_t raw);

} // namespace zuvo
