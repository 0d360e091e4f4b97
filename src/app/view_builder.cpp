#include "app/view_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "app/costume_view.h"
#include "app/game_state.h"
#include "app/prize_draw_keys.h"
#include "app/view_notes.h"
#include "engine/loop/application.h"
#include "engine/object/object.h"
#include "engine/persist/file_io.h"
#include "engine/render/camera.h"
#include "engine/services/advertisement.h"
#include "engine/services/social/social.h"
#include "engine/services/video_panel_ad_provider.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "entities/boosts/boost_trigger.h"
#include "entities/boosts/cloak_boost.h"
#include "entities/boosts/slow_time_boost.h"
#include "entities/boosts/stealth_boost.h"
#include "entities/debug/debug_keyboard_mover.h"
#include "entities/detection/detection_cell.h"
#include "entities/guards/lookout_enemy.h"
#include "entities/guards/path_follower_enemy.h"
#include "entities/guards/restricted_enemy.h"
#include "entities/guards/roaming_enemy.h"
#include "entities/guards/simple_enemy.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/pickups/pickup_base.h"
#include "entities/pickups/treasure_chest.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/power_up_badge.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/powerups/power_up_trigger.h"
#include "entities/triggers/alarm_trigger.h"
#include "entities/triggers/controls_invert_trigger.h"
#include "entities/triggers/heavy_step_trigger.h"
#include "entities/triggers/third_buff_trigger.h"
#include "progression/missions/mission_panel.h"
#include "ui/hints/gesture_hint_overlay.h"
#include "ui/hud/coin_gain_label.h"
#include "ui/hud/hud_counter.h"
#include "ui/hud/hud_counter_badge.h"
#include "ui/lists/indexed_button.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/offer_panel.h"
#include "ui/settings/setting_toggle_button.h"
#include "world/camera/camera_follow.h"
#include "world/grid/grid_actor.h"
#include "world/grid/grid_entity.h"
#include "world/lights/light_controller.h"
#include "world/track/track_manager.h"

namespace app {
namespace {

// Heights above this are gaps, as every mover treats them.
constexpr float kGapHeight = 990.0f;

struct Cell {
  int x = 0;
  int z = 0;
};

Cell CellOf(const engine::Vector3& p) {
  return {GridEntity::RoundToCell(p.x, GridEntity::InverseCellSize.x),
          GridEntity::RoundToCell(p.z, GridEntity::InverseCellSize.z)};
}

// The characters the player steers, on active objects: the current one and, while its clone acts, the
// player waiting for it (first, as it was made first).
std::vector<engine::Ref<PlayerCharacter>> Players() {
  std::vector<engine::Ref<PlayerCharacter>> out;
  engine::Ref<PlayerCharacter> current = PlayerCharacter::Current();
  if (current == nullptr) return out;
  if (engine::Ref<PlayerClone> clone = current.As<PlayerClone>(); clone != nullptr && clone->waitingPlayer != nullptr &&
                                                                   clone->waitingPlayer != current)
    out.push_back(clone->waitingPlayer);
  out.push_back(current);
  std::erase_if(out, [](const engine::Ref<PlayerCharacter>& p) { return !p->gameObject()->activeInHierarchy(); });
  return out;
}

// Where the game camera frames its target (so the view trails a step as the camera does); else the
// player's cell; else the main camera's; else the track's start.
Cell Focus(const std::vector<engine::Ref<PlayerCharacter>>& players) {
  if (engine::Ref<CameraFollow> follow = CameraFollow::Instance(); follow != nullptr && follow->followTarget != nullptr)
    return CellOf(follow->transform()->position() + follow->offset);
  if (!players.empty()) return CellOf(players.front()->transform()->position());
  if (engine::Ref<engine::Camera> camera = engine::Camera::main(); camera != nullptr)
    return CellOf(camera->transform()->position());
  return {};
}

// The lit presets' weights (their materials' alphas) as cumulative shares, for the cells to pick from.
std::vector<float> PaletteShares() {
  std::vector<float> shares;
  engine::Ref<LightController> lights = LightController::Instance();
  if (lights == nullptr) return shares;
  float total = 0.0f;
  for (const engine::Material& material : lights->presetMaterials) {
    total += std::clamp(material.color.a, 0.0f, 1.0f);
    shares.push_back(total);
  }
  if (total <= 0.0f) return {};
  for (float& share : shares) share /= total;
  return shares;
}

// A fixed pick per track cell, so a fading map does not flicker from frame to frame.
int PaletteOf(const std::vector<float>& shares, int x, int z) {
  if (shares.empty()) return 0;
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  const float pick = static_cast<float>(h % 1000u) / 1000.0f;
  for (std::size_t i = 0; i < shares.size(); ++i)
    if (pick < shares[i]) return static_cast<int>(i);
  return static_cast<int>(shares.size()) - 1;
}

Terrain TerrainOf(int code, float height, int& level) {
  level = 0;
  if (height > kGapHeight) return Terrain::None;
  switch (code) {
    case -3: return Terrain::GateCell;
    case -1: return Terrain::Blocked;
    case 0:
      level = FloorLevel(height);
      return Terrain::Floor;
    case 1: return Terrain::Water;
    case 2: return Terrain::Cover;
    case 3: return Terrain::Special;
    default: return Terrain::None;
  }
}

Marker FacingMarker(int facing) {
  switch (facing) {
    case Facing::Right: return Marker::GuardRight;
    case Facing::Back: return Marker::GuardBack;
    case Facing::Left: return Marker::GuardLeft;
    default: return Marker::GuardForward;
  }
}

// A lookout is drawn facing where its head looks: the y angle bucketed as the detection zone buckets it.
Marker GuardMarker(GridActor& guard) {
  if (auto* lookout = dynamic_cast<LookoutEnemy*>(&guard); lookout != nullptr && lookout->head != nullptr) {
    const float yaw = lookout->head->transform()->eulerAngles().y;
    if (yaw < 45.0f || yaw >= 315.0f) return Marker::GuardForward;
    if (yaw < 135.0f) return Marker::GuardRight;
    if (yaw < 225.0f) return Marker::GuardBack;
    return Marker::GuardLeft;
  }
  return FacingMarker(guard.FacingCode());
}

GuardKind KindOf(GridActor& guard) {
  if (dynamic_cast<RoamingEnemy*>(&guard) != nullptr) return GuardKind::Roaming;
  if (dynamic_cast<PathFollowerEnemy*>(&guard) != nullptr) return GuardKind::PathFollower;
  if (dynamic_cast<LookoutEnemy*>(&guard) != nullptr) return GuardKind::Lookout;
  if (dynamic_cast<RestrictedEnemy*>(&guard) != nullptr) return GuardKind::Restricted;
  if (dynamic_cast<SimpleEnemy*>(&guard) != nullptr) return GuardKind::Simple;
  return GuardKind::Plain;
}

// A roaming guard walks with its detection hidden (its walk sign up) and watches while it stands.
bool Watching(GridActor& guard) {
  auto* roaming = dynamic_cast<RoamingEnemy*>(&guard);
  if (roaming == nullptr || roaming->detectionZone == nullptr) return true;
  return roaming->detectionZone->enabled() && roaming->detectionZone->gameObject()->activeSelf();
}

Marker ActorMarker(GridActor& actor) {
  if (actor.kind == ActorKind::Player) return Marker::Player;
  if (actor.kind == ActorKind::Guard) return GuardMarker(actor);
  if (actor.kind == ActorKind::StartGate) return Marker::Gate;
  return Marker::Other;
}

// The cell when the marker took it; none when outside the map or a later kind holds it.
ViewCell* Place(ViewModel& view, const engine::Vector3& position, Marker marker) {
  const Cell c = CellOf(position);
  const int column = c.x - view.left;
  const int row = view.top - c.z;
  if (column < 0 || column >= view.columns || row < 0 || row >= view.rows) return nullptr;
  ViewCell& cell = view.cells.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(view.columns) +
                                 static_cast<std::size_t>(column));
  if (static_cast<int>(marker) <= static_cast<int>(cell.marker)) return nullptr;
  cell.marker = marker;
  return &cell;
}

void PlaceActor(ViewModel& view, GridActor& actor) {
  ViewCell* cell = Place(view, ShownPosition(actor), ActorMarker(actor));
  if (cell == nullptr || !IsGuardMarker(cell->marker)) return;
  cell->guard = KindOf(actor);
  cell->watching = Watching(actor);
}

// A live pickup; a chest is drawn open from its opening until it has shrunk away. Collected coins fly
// off and are not drawn.
Marker PickupMarker(const PickupBase& pickup) {
  const bool live = pickup.triggerCollider == nullptr || pickup.triggerCollider->enabled();
  if (dynamic_cast<const TreasureChest*>(&pickup) != nullptr) {
    if (live) return Marker::Chest;
    return pickup.transform()->localScale().x > 0.0f ? Marker::OpenChest : Marker::None;
  }
  return live ? Marker::Coin : Marker::None;
}

// A floor tile while it can still fire; one that sank or fired its once is plain floor again.
Marker TileMarker(const StepTrigger& tile) {
  if (!tile.armed || tile.fired) return Marker::None;
  if (dynamic_cast<const AlarmTrigger*>(&tile) != nullptr) return Marker::AlarmTile;
  if (dynamic_cast<const HeavyStepTrigger*>(&tile) != nullptr) return Marker::HeavyTile;
  if (dynamic_cast<const ControlsInvertTrigger*>(&tile) != nullptr) return Marker::SwapTile;
  if (dynamic_cast<const ThirdBuffTrigger*>(&tile) != nullptr) return Marker::ThirdTile;
  return Marker::Other;
}

std::string BoostName(const TimedBoost& boost) {
  if (dynamic_cast<const StealthBoost*>(&boost) != nullptr) return "STEALTH BOOST";
  if (dynamic_cast<const CloakBoost*>(&boost) != nullptr) return "CLOAK BOOST";
  if (dynamic_cast<const SlowTimeBoost*>(&boost) != nullptr) return "SLOW-TIME BOOST";
  return "BOOST";
}

// The boosts running where they were placed and those waiting for the player, and, on the HUD line, each
// boost on the steered character with its whole seconds left (rounded up, so 0 never shows while it runs)
// and each tile's effect on it (the alarm on every guard) with its score points left.
void ReadBoostsAndTiles(ViewModel& view) {
  const engine::Ref<PlayerCharacter> current = PlayerCharacter::Current();
  for (const engine::Ref<TimedBoost>& boost : TimedBoost::RunningBoosts()) {
    if (boost == nullptr) continue;
    if (boost->gameObject()->activeInHierarchy()) Place(view, boost->transform()->position(), Marker::Boost);
    if (boost->Target() == current)
      view.effects.push_back(BoostName(*boost.Get()) + " " +
                             std::to_string(static_cast<int>(std::ceil(boost->SecondsLeft()))) + " s");
  }
  for (const engine::Ref<BoostTrigger>& zone : BoostTrigger::WaitingTriggers())
    if (zone != nullptr && zone->gameObject()->activeInHierarchy())
      Place(view, zone->transform()->position(), Marker::Boost);
  for (const StepTrigger::Effect& effect : StepTrigger::Effects()) {
    if (effect.on != nullptr && effect.on != engine::Ref<CharacterBase>(current)) continue;
    std::string name = effect.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    view.effects.push_back(name + " " + std::to_string(std::max(effect.countdown->PointsLeft(), 0)) + " pts");
  }
}

// The actors the chunks near the shown rows registered (a guard walks at most LookAhead rows from its
// chunk, as the track's own lookups assume), wherever they stand now.
void PlaceChunkActors(ViewModel& view, TrackManager& track) {
  if (track.Chunks.Empty() || view.rows == 0) return;
  const int lastRow = std::max(track.TotalLength() - 1, 0);
  const int first = track.FindChunkIndex(std::clamp(view.top - view.rows + 1 - TrackManager::LookAhead, 0, lastRow));
  const int last = track.FindChunkIndex(std::clamp(view.top + TrackManager::LookAhead, 0, lastRow));
  if (first < 0 || last < 0) return;
  for (int i = first; i <= last; ++i) {
    const engine::Ref<TrackChunk> chunk = track.Chunks[i];
    if (chunk == nullptr) continue;
    for (const engine::Ref<GridActor>& actor : chunk->Actors)
      if (actor != nullptr && actor->gameObject()->activeInHierarchy()) PlaceActor(view, *actor.Get());
    for (const engine::Ref<PickupBase>& pickup : chunk->gameObject()->GetComponentsInChildren<PickupBase>())
      if (const Marker marker = PickupMarker(*pickup.Get()); marker != Marker::None)
        Place(view, pickup->transform()->position(), marker);
    for (const engine::Ref<StepTrigger>& tile : chunk->gameObject()->GetComponentsInChildren<StepTrigger>())
      if (const Marker marker = TileMarker(*tile.Get()); marker != Marker::None)
        Place(view, tile->transform()->position(), marker);
    // A power-up waits for the player until its contact has switched its collider off.
    for (const engine::Ref<PowerUpTrigger>& powerUp : chunk->gameObject()->GetComponentsInChildren<PowerUpTrigger>())
      if (powerUp->triggerCollider == nullptr || powerUp->triggerCollider->enabled())
        Place(view, powerUp->transform()->position(), Marker::PowerUp);
  }
}

bool IsUnder(const engine::GameObject& go, const std::optional<std::vector<engine::Ref<engine::GameObject>>>& scope) {
  if (!scope) return true;
  const auto& roots = scope.value();
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    for (const auto& root : roots)
      if (root.Get() == t->Owner()) return true;
  return false;
}

// Scaled to nothing on itself or above (a badge waiting to pop): drawn nowhere.
bool IsCollapsed(const engine::GameObject& go) {
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw()) {
    const engine::Vector3 scale = t->localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return true;
  }
  return false;
}

bool IsButtonLabel(const engine::GameObject& go) {
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    if (t->Owner()->GetComponent<engine::Button>() != nullptr) return true;
  return false;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  std::string out = s.substr(first, last - first + 1);
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return out;
}

// The power-up icon, the badge and the gain label as the HUD line says them; returns the texts those
// widgets and the counters draw, which the line replaces.
std::vector<const engine::Text*> ReadHudWidgets(ViewModel& view) {
  std::vector<const engine::Text*> said;
  if (engine::Ref<PowerUpSlot> slot = PowerUpSlot::Instance(); slot != nullptr && slot->held != nullptr)
    view.powerUp = PowerUpName(slot->held->Kind());
  if (engine::Ref<HudCounterBadge> badge = HudCounterBadge::Instance(); badge != nullptr) {
    said.push_back(badge->label.Get());
    if (badge->badgeObject != nullptr && badge->badgeObject->activeInHierarchy() && badge->shownValue >= 0) {
      view.badge = badge->shownValue;
      // The power-up showing on the badge tells whether it counts moves or seconds.
      view.badgeUnit = BadgeUnit(PowerUpBadge::ShownKind());
    }
  }
  if (engine::Ref<CoinGainLabel> gain = CoinGainLabel::Instance(); gain != nullptr && gain->text != nullptr) {
    said.push_back(gain->text.Get());
    // Said for as long as the label fades, on whichever screen the gain came from.
    if (gain->text->enabled()) view.coinGain = Trimmed(gain->text->text);
  }
  for (const auto& counter : engine::Object::FindObjectsOfType<HudCounter>()) said.push_back(counter->label.Get());
  return said;
}

// The gesture hint as text: what the hand demonstrates (or the tap marker's spot) and the message while it
// is in, flagged ones marked. Returns the overlay's own texts, which these lines replace.
std::vector<const engine::Text*> ReadGestureHints(ViewModel& view) {
  std::vector<const engine::Text*> said;
  engine::Ref<GestureHintOverlay> hints = GestureHintOverlay::Instance();
  if (hints == nullptr) return said;
  for (const auto& text : hints->gameObject()->GetComponentsInChildren<engine::Text>(true)) said.push_back(text.Get());
  if (!hints->gameObject()->activeInHierarchy()) return said;
  if (const std::string gesture = hints->Gesture(); !gesture.empty()) view.hud.push_back("Hand: " + gesture);
  else if (hints->tapMarker != nullptr && hints->tapMarker->activeInHierarchy()) view.hud.push_back("Hand: tap here");
  if (hints->MessageShown() && hints->messageText != nullptr && !hints->messageText->text.empty()) {
    const bool flagged = hints->flagIcon != nullptr && hints->flagIcon->activeSelf();
    view.hud.push_back((flagged ? "(!) " : "") + Trimmed(hints->messageText->text));
  }
  return said;
}

// An offer screen names what it offers, which the game shows only as its icon.
void ReadOfferIcons(ViewModel& view, const std::optional<std::vector<engine::Ref<engine::GameObject>>>& scope) {
  for (const auto& offer : engine::Object::FindObjectsOfType<OfferPanel>())
    if (offer->icon != nullptr && !offer->icon->sprite.empty() && IsUnder(*offer->gameObject().Get(), scope))
      view.hud.push_back("Offer: " + offer->icon->sprite);
}

// A mission's progress in whole percent as a card says it: 0% only before anything counted and 100% only
// once it can be claimed, so the figure never contradicts the claim beside it.
int ProgressPercent(float progress) {
  if (progress <= 0.0f) return 0;
  if (progress >= 1.0f) return 100;
  return std::clamp(static_cast<int>(std::lround(100.0f * progress)), 1, 99);
}

// A mission card reads as the game draws it: the mission, its progress, the time left, the reward, and
// whether enter claims it. The progress is the mission's own, not the bar's: the bar only catches up when
// its card is refreshed, and then animates there.
std::string MissionCardLabel(const MissionPanel& card) {
  std::string label = card.descriptionText != nullptr ? Trimmed(card.descriptionText->text) : "";
  const engine::Ptr<Mission>& mission = card.mission;
  if (mission != nullptr) label += ": " + std::to_string(ProgressPercent(mission->Progress())) + "%";
  if (card.timeLeftText != nullptr && !card.timeLeftText->text.empty()) label += ", " + Trimmed(card.timeLeftText->text);
  if (mission == nullptr) return label;
  if (const engine::Ptr<Reward> reward = mission->Reward(); reward != nullptr)
    label += ", " + std::to_string(reward->Amount()) + " coins";
  if (mission->RewardClaimed()) label += ", claimed";
  else if (mission->Progress() >= 1.0f) label += ", enter claims";
  return label;
}

// A settings toggle says its state, which the game shows only by its colour.
std::string ButtonLabel(const engine::Ref<engine::Button>& button) {
  if (engine::Ref<MissionPanel> card = button->GetComponent<MissionPanel>(); card != nullptr)
    return MissionCardLabel(*card.Get());
  std::string label = Trimmed(MenuDriver::Label(button));
  if (engine::Ref<SettingToggleButton> toggle = button->GetComponent<SettingToggleButton>(); toggle != nullptr)
    label += toggle->isOn ? ": on" : ": off";
  // A costume's colour variant says it is locked, which the game shows only by its click doing nothing.
  if (engine::Ref<IndexedButton> variant = button->GetComponent<IndexedButton>(); variant != nullptr && !variant->unlocked)
    label += ": locked";
  return label;
}

// The overlay's last label and the cell cursor's labels; the tools switch themselves off without the
// developer option, and then say nothing.
void ReadDeveloperTools(ViewModel& view) {
  for (const engine::GuiLabel& label : engine::GUI::Labels()) view.developer.push_back(label.text);
  for (const auto& mover : engine::Object::FindObjectsOfType<DebugKeyboardMover>()) {
    if (!mover->isActiveAndEnabled() || !mover->cursorEnabled) continue;
    for (const auto& label : {mover->chunkLabel, mover->cellLabel, mover->codeLabel, mover->heightLabel})
      if (label != nullptr && !label->text.empty()) view.developer.push_back(label->text);
  }
}

}  // namespace

std::optional<std::vector<engine::Ref<engine::GameObject>>> ActiveScreenRoots() {
  std::vector<engine::Ref<engine::GameObject>> roots;
  engine::Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  if (navigator == nullptr) return std::nullopt;
  const int current = navigator->current;
  if (current >= 0 && current < navigator->panels.Count())
    if (engine::Ref<ScreenPanel> panel = navigator->panels[current]; panel != nullptr) {
      roots.push_back(panel->gameObject());
      if (panel->showsOverlay && navigator->overlays.Count() > 0)
        if (engine::Ref<engine::Component> overlay = navigator->overlays[0]; overlay != nullptr)
          roots.push_back(overlay->gameObject());
    }
  return roots;
}

namespace {
// The leaderboard screen the social platform shows, as rows to draw.
std::optional<LeaderboardPanel> ReadLeaderboard() {
  const std::optional<engine::LeaderboardView>& shown = engine::Social::ShownLeaderboard();
  if (!shown) return std::nullopt;
  LeaderboardPanel panel;
  for (const engine::LeaderboardScore& score : shown->best)
    panel.best.push_back({score.rank, score.player, score.value, score.rank == shown->ownRank});
  if (shown->ownBest && shown->ownRank == 0)
    panel.own = LeaderboardPanel::Row{shown->ownBest->rank, shown->ownBest->player, shown->ownBest->value, true};
  return panel;
}
}  // namespace

ViewModel BuildView(ViewSize size, const MenuDriver& menu, const PickerDriver* picker) {
  ViewModel view;
  const GameState state = ReadSessionState(false);
  view.scene = state.scene;
  view.screen = state.screen;
  view.score = state.score;
  view.coins = state.coins;
  view.over = state.over;
  view.help = HelpLine();
  for (const std::string& kept : engine::KeptAside())
    view.notices.push_back("A damaged save was set aside as " + std::filesystem::path(kept).filename().string() +
                           "; the game goes on without it (see brindlefox.log)");
  // Links the game opened: this machine launches nothing, so the player is told where to go.
  for (const std::string& url : engine::Application::OpenedUrls()) view.notices.push_back("Open in a browser: " + url);

  view.columns = size.columns > 0 ? size.columns : 0;
  view.rows = size.rows > 0 ? size.rows : 0;
  const std::vector<engine::Ref<PlayerCharacter>> players = Players();
  const Cell focus = Focus(players);
  // The track is nine cells wide around x = 0: keep it centred when it fits, else follow the player.
  const int centreX = view.columns >= 11 ? 0 : focus.x;
  view.left = centreX - view.columns / 2;
  // The player sits a quarter up from the bottom, to show more of what lies ahead.
  view.top = focus.z + (view.rows - 1) - view.rows / 4;
  view.cells.assign(static_cast<std::size_t>(view.columns) * static_cast<std::size_t>(view.rows), ViewCell{});

  if (engine::Ref<TrackManager> track = TrackManager::Instance(); track != nullptr) {
    view.hasTrack = true;
    const std::vector<float> shares = PaletteShares();
    for (int r = 0; r < view.rows; ++r)
      for (int c = 0; c < view.columns; ++c) {
        const int x = view.left + c;
        const int z = view.top - r;
        ViewCell& cell = view.cells.at(static_cast<std::size_t>(r) * static_cast<std::size_t>(view.columns) +
                                       static_cast<std::size_t>(c));
        cell.terrain = TerrainOf(track->GetCellCode(x, 0, z), track->GetHeight(x, 0, z), cell.level);
        cell.palette = PaletteOf(shares, x, z);
      }
    MarkReach(view, *track.Get());
    PlaceChunkActors(view, *track.Get());
  }
  ReadBoostsAndTiles(view);
  for (const auto& goal : engine::Object::FindObjectsOfType<GoalPickup>())
    Place(view, goal->transform()->position(), Marker::Goal);
  // Only the cells a guard can see now are shown, and only those catch.
  for (const auto& cell : engine::Object::FindObjectsOfType<DetectionCell>())
    if (cell->active) Place(view, GridEntity::CellToWorld(cell->cellX, cell->cellY, cell->cellZ), Marker::Detection);
  for (const auto& player : players) Place(view, ShownPosition(*player.Get()), Marker::Player);
  if (picker != nullptr && picker->open()) {
    for (const auto& marker : picker->shown())
      Place(view, marker->ShownCell() * GridEntity::CellSize.x, marker == picker->chosen() ? Marker::PickerChoice : Marker::PickerCell);
    view.help = PickerHelpLine();
  }

  const auto scope = ActiveScreenRoots();
  std::vector<const engine::Text*> said = ReadHudWidgets(view);
  ReadOfferIcons(view, scope);
  for (const engine::Text* hint : ReadGestureHints(view)) said.push_back(hint);
  for (const auto& text : engine::Object::FindObjectsOfType<engine::Text>()) {
    if (!text->isActiveAndEnabled() || IsButtonLabel(*text->Owner())) continue;
    if (std::find(said.begin(), said.end(), text.Get()) != said.end()) continue;
    if (!IsUnder(*text->Owner(), scope) || IsCollapsed(*text->Owner()) || IsCostumeSlotText(*text->Owner())) continue;
    if (std::string t = Trimmed(text->text); !t.empty()) view.hud.push_back(std::move(t));
  }
  for (std::string& line : CostumeLines(view.screen)) view.hud.push_back(std::move(line));
  view.wornColour = WornColour();
  if (std::string box = PrizeBoxLine(); !box.empty()) view.hud.push_back(std::move(box));
  if (std::string help = PrizeDrawHelpLine(); !help.empty()) view.help = std::move(help);
  for (std::size_t i = 0; i < menu.buttons().size(); ++i) {
    const auto& button = menu.buttons().at(i);
    if (button == nullptr) continue;
    view.menu.push_back({ButtonLabel(button), static_cast<int>(i) == menu.cursor(), button->IsInteractable()});
  }
  ReadDeveloperTools(view);
  if (auto* videos = engine::Advertisement::ProviderAs<engine::VideoPanelAdProvider>(); videos && videos->panel())
    view.video = VideoView{videos->panel()->SecondsLeft()};
  view.leaderboard = ReadLeaderboard();
  view.notice = Notice(state, view);
  // A save set aside this session is said whenever nothing more urgent is.
  if (view.notice.empty() && !view.notices.empty()) view.notice = view.notices.back();
  return view;
}

}  // namespace app
