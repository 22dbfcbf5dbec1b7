#pragma once

namespace vq {
class ClassDB;
/// The widgets (Text, Image, Button, Slider, Toggle) and the layout parts.
void RegisterUiTypes(ClassDB& db);
/// The layout parts: rectangles, canvases, layout groups, content-size fitters, scrolling views.
void RegisterLayoutTypes(ClassDB& db);
} // namespace vq
