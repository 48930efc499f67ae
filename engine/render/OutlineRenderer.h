#pragma once
// The camera side of outlines: a camera whose object carries an enabled OutlineRenderer
// draws the outlines of the objects its Outline components cover; other cameras (an
// interface or picture-in-picture camera) draw none. The strategy picks whether outlined
// objects share one silhouette or each keeps its own.
#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace salvo {

class OutlineRenderer : public Component {
 public:
  OutlineRenderingStrategy renderingStrategy = OutlineRenderingStrategy::kDefault;
};

}  // namespace salvo
