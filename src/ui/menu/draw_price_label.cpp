/*
 * Compares the coin balance with the draw price and, once past it, whitens the Graphic on the same
 * object, if there is one.
 */
#include "ui/menu/draw_price_label.h"

#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/ui/graphic.h"

void DrawPriceLabel::Refresh() {
  if (PlayerProgress::Instance()->Coins() <= GameConstants::prizeDrawPrice) return;
  if (engine::Ref<engine::Graphic> graphic = GetComponent<engine::Graphic>(); graphic != nullptr)
    graphic->color = engine::Color::white();
}
