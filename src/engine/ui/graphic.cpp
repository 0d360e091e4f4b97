/*
 * Looks up a graphic's rect and nearest canvas on each call; nothing is cached here.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Ref<RectTransform> Graphic::rectTransform() const { return transform().As<RectTransform>(); }

Ref<Canvas> Graphic::canvas() const { return Canvas::Nearest(*Owner()); }

}  // namespace engine
