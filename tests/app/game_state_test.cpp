/*
 * Pins down the text form of a game state, the hash taken over that text and the summary line that
 * carries the hash. The expected texts are spelt out, so a changed order or number format fails
 * here.
 */
#include "app/game_state.h"

#include <gtest/gtest.h>

namespace {

TEST(GameState, TheHashIsFnv1a64) {
  EXPECT_EQ(app::Fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(app::Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(app::Fnv1a64("foobar"), 0x85944171f73967e8ull);
  EXPECT_EQ(app::HashHex(0xaf63dc4c8601ec8cull), "af63dc4c8601ec8c");
  // Small values are padded to 16 digits, which keeps the hash at a fixed width.
  EXPECT_EQ(app::HashHex(0x1ull), "0000000000000001");
}

TEST(GameState, TheCanonicalTextAndTheSummaryNameEveryFact) {
  app::GameState s;
  s.scene = "game";
  s.hasScreens = true;
  s.screen = 1;
  s.score = 12;
  s.coins = 3;
  s.over = true;
  s.timeScale = 0.25f;
  s.actors = {{"PlayerCharacter", 0, 0, 1, 4, true}, {"RoamingEnemy", 1, -2, 1, 9, false}};
  EXPECT_EQ(app::CanonicalText(s),
            "scene game\nscreen 1\nscore 12\ncoins 3\nover 1\ntimescale 0.25\n"
            "actor PlayerCharacter kind 0 cell 0 1 4\nactor RoamingEnemy kind 1 cell -2 1 9 inactive\n");
  EXPECT_EQ(app::SummaryLine(s),
            "state " + app::HashHex(app::Fnv1a64(app::CanonicalText(s))) + " screen=1 score=12 coins=3 over=1 scene=game");
  // The summary line prints no actors, so the two lines can differ only through the hash.
  app::GameState moved = s;
  moved.actors[1].z = 10;
  EXPECT_NE(app::SummaryLine(moved), app::SummaryLine(s)) << "an actor's cell is part of the hash";
}

}  // namespace
