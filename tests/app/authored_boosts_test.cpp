// The keep levels' boosts as a player meets them: each waits on the track through the wait at the start
// gate, and begins with its whole time on the player who walks into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "app/game_host.h"
#include "app/view_builder.h"
#include "core/constants/game_constants.h"
#include "engine/physics/collider.h"
#include "engine/scene/content_loader.h"
#include "entities/boosts/boost_trigger.h"
#include "entities/boosts/timed_boost.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "world/grid/grid_entity.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

class AuthoredBoosts : public GameFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, then the content, since the tests load the scene "game" and
    // choose levels out of it. The path is joined from two adjacent literals, so the macro must
    // expand to a string literal.
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
  }
};

// Scans the map row by row and stops at the first row holding the glyph; a view with no rows gives
// false.
bool MapShows(const app::ViewModel& view, char glyph) {
  for (int row = 0; row < view.rows; ++row)
    if (view.MapRow(row).find(glyph) != std::string::npos) return true;
  return false;
}

struct KeepBoost {
  std::string level;
  std::string effect;  // how the HUD line names it
};

TEST_F(AuthoredBoosts, EachKeepLevelsBoostWaitsOnTheTrackUntilThePlayerWalksIntoIt) {
  for (const KeepBoost& c : {KeepBoost{"keep_1", "STEALTH BOOST"}, KeepBoost{"keep_2", "CLOAK BOOST"},
                             KeepBoost{"keep_3", "SLOW-TIME BOOST"}}) {
    SCOPED_TRACE(c.level);
    std::string error;
    ASSERT_TRUE(app::GameHost::ChooseLevel(c.level, error)) << error;
    log().Clear();
    LoadSceneNow("game");
    RunFor(12.0f);  // a player reading the start screen for longer than any boost lasts
    EXPECT_TRUE(TimedBoost::RunningBoosts().empty());
    EXPECT_FALSE(log().Contains("Boost: begins")) << "no boost began before the player met it";

    const std::vector<Ref<BoostTrigger>> waiting = BoostTrigger::WaitingTriggers();
    // A failed ASSERT leaves the whole test, so the later levels are not tried. It also guards
    // front(), which may not be called on an empty vector.
    ASSERT_EQ(waiting.size(), 1u);
    Ref<BoostTrigger> zone = waiting.front();
    ASSERT_NE(zone->boost, nullptr);
    const Vector3 at = zone->transform()->position();
    const Vector3 cell = GridEntity::WorldToCell(at.x, at.y, at.z);
    EXPECT_GT(cell.z, static_cast<float>(TrackManager::Instance()->Level->chunks[0]->StartRow))
        << "past the start area, on the level's track";
    EXPECT_LT(TrackManager::Instance()->GetHeight(cell.x, cell.y, cell.z), 990.0f) << "on floor";
    EXPECT_TRUE(MapShows(app::BuildView({40, 40}, app::MenuDriver()), 'B')) << "the map shows it waiting";

    GameSession::Instance()->StartRun();
    RunFor(3.0f);
    Ref<PlayerCharacter> player = PlayerCharacter::Current();
    // The trigger is called directly with the player's collider, so no walk to the boost's row has
    // to be scripted.
    zone->OnTriggerEnter(player->GetComponent<Collider>());
    Step();
    Step();
    Ref<TimedBoost> boost = zone->boost;
    ASSERT_TRUE(boost->Running());
    EXPECT_TRUE(boost->Target() == player);
    // The 0.1 second slack leaves room for the two steps just taken. A boost counting since the
    // scene loaded would be about 15 seconds short: 12 before the run and 3 after its start.
    EXPECT_NEAR(boost->SecondsLeft(), boost->duration, 0.1f) << "its whole time is the player's";
    EXPECT_TRUE(BoostTrigger::WaitingTriggers().empty());
    const app::ViewModel runningView = app::BuildView({40, 40}, app::MenuDriver());
    bool said = false;
    // rfind from position 0 is a starts-with test, so whatever follows the effect's name on the
    // line does not matter.
    for (const std::string& effect : runningView.effects) said = said || effect.rfind(c.effect, 0) == 0;
    EXPECT_TRUE(said) << "the HUD line says the boost";
  }
}

}  // namespace
