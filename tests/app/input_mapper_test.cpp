/*
 * Checks how key events turn into the pointer and key events the game reads, plus the front end's
 * own actions. `Map` feeds a list of key steps through one `InputMapper` frame by frame,
 * `Describe` renders each result as a short string, and the table test compares the frames that
 * said something with the expected ones. The mapper carries held keys and a gesture in progress
 * from one frame to the next, so frames have to run in order, including those without keys. The
 * last test passes the swipe offsets to the game's own classifier, tying the mapper's numbers to
 * the directions a character would read.
 */
#include "app/input_mapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "entities/character/character_base.h"
#include "entities/character/swipe_direction.h"

using app::AppAction;
using app::InputMapper;
using app::KeyEvent;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;

namespace {

// Shared by `Map`, which hands it to the mapper as the press point, and `Describe`, which measures
// from it; a press anywhere else comes out as "P+?".
const Vector2 kPress(320, 568);

// One frame of what the game receives, compactly: "P+" press, "P>up" the finger moved to the press point
// plus the up arrow's offset, "P-" release; "K+x" / "K-x" keys; "A:..." the front end's own actions.
std::string Describe(const app::MappedFrame& frame) {
  const std::map<KeyCode, std::string> arrows = {{KeyCode::UpArrow, "up"},
                                                 {KeyCode::DownArrow, "down"},
                                                 {KeyCode::LeftArrow, "left"},
                                                 {KeyCode::RightArrow, "right"}};
  std::ostringstream out;
  // Events are written in the order received, so the expected strings also pin down that order,
  // such as the key before the press in "K+up P+".
  for (const InputEvent& e : frame.events) {
    switch (e.kind) {
      case InputEvent::Kind::KeyDown: out << "K+" << app::KeyName(e.key) << " "; break;
      case InputEvent::Kind::KeyUp: out << "K-" << app::KeyName(e.key) << " "; break;
      case InputEvent::Kind::PointerDown:
        out << (e.position == kPress ? "P+ " : "P+? ");
        break;
      case InputEvent::Kind::PointerUp: out << "P- "; break;
      case InputEvent::Kind::PointerMove: {
        // Stays "?" if the position matches no arrow. Each move is measured from the press point,
        // not from the finger's last position, so left followed by up must give "P>up" and not the
        // sum of both offsets.
        std::string where = "?";
        for (const auto& [key, name] : arrows)
          if (engine::ExactlyEquals(e.position, kPress + InputMapper::SwipeOffset(key))) where = name;
        if (engine::ExactlyEquals(e.position, kPress)) where = "press";
        out << "P>" << where << " ";
        break;
      }
    }
  }
  const std::map<AppAction, std::string> actions = {{AppAction::MenuNext, "next"},
                                                    {AppAction::MenuPrevious, "previous"},
                                                    {AppAction::MenuPress, "press"},
                                                    {AppAction::Pause, "pause"},
                                                    {AppAction::UsePowerUp, "power-up"},
                                                    {AppAction::Quit, "quit"},
                                                    {AppAction::CarouselBack, "carousel-back"},
                                                    {AppAction::CarouselForward, "carousel-forward"}};
  // Actions follow all events whatever their timing within the frame. `at` throws for an action
  // missing from the table, so a new one cannot slip through unnamed.
  for (AppAction a : frame.actions) out << "A:" << actions.at(a) << " ";
  std::string s = out.str();
  // Drops the trailing space; the guard matters because `pop_back` on an empty string is
  // undefined.
  if (!s.empty()) s.pop_back();
  return s;
}

// One key change at a given frame. The cases fill it by position, so the field order matters, and
// `shift` comes last so that it can be left out.
struct Step {
  int frame;
  KeyCode key;
  bool down;
  bool shift = false;
};

// Runs the keys through the mapper frame by frame; the frames where the game receives something.
std::map<int, std::string> Map(const std::vector<Step>& steps, bool swipesLive = true, int frames = 12) {
  // A fresh mapper for each call, so no held key or half-finished gesture leaks from one case into
  // the next.
  InputMapper mapper([] { return kPress; });
  std::map<int, std::string> out;
  // Frames without keys run too, because a gesture plays out over later ones: an arrow tapped in
  // frame 0 moves in frame 1 and lifts in frame 2. Steps at or beyond `frames` are never fed.
  for (int f = 0; f < frames; ++f) {
    std::vector<KeyEvent> keys;
    // Steps sharing a frame keep their list order, so a press and release in frame 0 arrive as
    // press, then release.
    for (const Step& s : steps)
      if (s.frame == f) keys.push_back({s.key, s.down, s.shift});
    const std::string d = Describe(mapper.Frame(keys, swipesLive));
    // Silent frames are left out of the map, so a frame missing from the expected map asserts that
    // nothing was sent in it.
    if (!d.empty()) out[f] = d;
  }
  return out;
}

TEST(InputMapper, KeysBecomeTheFingerGesturesTheGameReads) {
  using K = KeyCode;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::map<int, std::string> expected;
    bool swipesLive = true;
  };
  // No expected frame holds more than one pointer event, which is why gestures trail the keys.
  // With up at frame 0 and right at frame 2, frame 2 lifts the old press, 3 presses again, 4 moves
  // right although the key is already released, and 5 lifts. In the shift case, the unshifted
  // releases leave shift held; the unshifted space press at frame 6 lets it go.
  const std::vector<Case> cases = {
      {"an arrow tapped within one frame still presses, moves and lifts on frames of their own",
       {{0, K::UpArrow, true}, {0, K::UpArrow, false}},
       {{0, "K+up K-up P+"}, {1, "P>up"}, {2, "P-"}}},
      {"a held arrow keeps the finger down until it is released",
       {{0, K::RightArrow, true}, {8, K::RightArrow, false}},
       {{0, "K+right P+"}, {1, "P>right"}, {8, "K-right P-"}}},
      {"every arrow swipes its own way",
       {{0, K::DownArrow, true}, {3, K::DownArrow, false}, {5, K::LeftArrow, true}, {6, K::LeftArrow, false}},
       {{0, "K+down P+"}, {1, "P>down"}, {3, "K-down P-"}, {5, "K+left P+"}, {6, "K-left P>left"}, {7, "P-"}}},
      {"a new arrow ends the press of the one before",
       {{0, K::UpArrow, true}, {2, K::RightArrow, true}, {4, K::RightArrow, false}, {4, K::UpArrow, false}},
       {{0, "K+up P+"}, {1, "P>up"}, {2, "K+right P-"}, {3, "P+"}, {4, "K-right K-up P>right"}, {5, "P-"}}},
      {"space is a press that does not move: a tap",
       {{0, K::Space, true}, {1, K::Space, false}},
       {{0, "K+space P+"}, {1, "K-space P-"}}},
      {"an arrow while space is held aims from the press point and the press ends with both up",
       {{0, K::Space, true}, {4, K::LeftArrow, true}, {5, K::UpArrow, true}, {6, K::UpArrow, false},
        {7, K::Space, false}},
       {{0, "K+space P+"}, {4, "K+left P>left"}, {5, "K+up P>up"}, {6, "K-up"}, {7, "K-space P-"}}},
      {"with swipes blocked, up and down move the menu, left and right step a carousel, and no finger goes down",
       {{0, K::DownArrow, true}, {1, K::DownArrow, false}, {2, K::UpArrow, true}, {3, K::UpArrow, false},
        {4, K::LeftArrow, true}, {5, K::LeftArrow, false}, {6, K::RightArrow, true}, {7, K::RightArrow, false}},
       {{0, "K+down A:next"}, {1, "K-down"}, {2, "K+up A:previous"}, {3, "K-up"}, {4, "K+left A:carousel-back"},
        {5, "K-left"}, {6, "K+right A:carousel-forward"}, {7, "K-right"}},
       false},
      {"space still taps where swipes are blocked",
       {{0, K::Space, true}, {1, K::Space, false}},
       {{0, "K+space P+"}, {1, "K-space P-"}},
       false},
      {"tab, back-tab and enter work the menu; escape pauses; p uses the power-up; q quits; other letters are "
       "only keys",
       {{0, K::Tab, true}, {1, K::Tab, true, true}, {2, K::Return, true}, {3, K::Escape, true}, {4, K::B, true},
        {5, K::Q, true}, {6, K::P, true}, {7, K::P, false}},
       {{0, "K+tab A:next"}, {1, "K+tab A:previous"}, {2, "K+enter A:press"}, {3, "K+escape A:pause"}, {4, "K+b"},
        {5, "K+q A:quit"}, {6, "K+p A:power-up"}, {7, "K-p"}}},
      {"shifted arrows hold left shift (\"?\") for the developer cursor and swipe nothing, until a key without "
       "shift lets it go",
       {{0, K::UpArrow, true, true}, {1, K::UpArrow, false}, {2, K::RightArrow, true, true}, {3, K::RightArrow, false},
        {4, K::L, true, true}, {5, K::L, false}, {6, K::Space, true}, {7, K::Space, false}},
       {{0, "K+? K+up"}, {1, "K-up"}, {2, "K+right"}, {3, "K-right"}, {4, "K+l"}, {5, "K-l"}, {6, "K-? K+space P+"},
        {7, "K-space P-"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Map(c.steps, c.swipesLive), c.expected) << c.name;
}

// The offsets land where the game's own classifier puts them, with the character's default axes.
TEST(InputMapper, EachArrowsOffsetIsClassifiedAsItsDirectionWithRoomToSpare) {
  // Built only to read the default axes and threshold, so the check follows those defaults if they
  // change.
  const CharacterBase defaults;
  const std::pair<KeyCode, int> table[] = {{KeyCode::UpArrow, SwipeDirection::Forward},
                                           {KeyCode::DownArrow, SwipeDirection::Back},
                                           {KeyCode::LeftArrow, SwipeDirection::Left},
                                           {KeyCode::RightArrow, SwipeDirection::Right}};
  for (const auto& [key, direction] : table) {
    const Vector2 offset = InputMapper::SwipeOffset(key);
    const SwipeClassification c = ClassifySwipe(offset, defaults.sideAxis, defaults.forwardAxis);
    EXPECT_EQ(c.direction, direction) << app::KeyName(key);
    // Squared length is compared here, so the factor of four stands for twice the distance.
    EXPECT_GT(offset.sqrMagnitude(), 4 * defaults.reswipeThreshold) << "far past both thresholds";
    // The inner `fabs` treats opposite directions alike, and the outer one allows either axis to
    // dominate. Magnitudes of -1 and 0 leave a gap of 1 and pass; 0.7 and 0.7 leave 0, right on
    // the diagonal, and fail.
    EXPECT_GT(std::fabs(std::fabs(c.sideMagnitude) - std::fabs(c.forwardMagnitude)), 0.5f)
        << app::KeyName(key) << " is nowhere near the diagonal";
  }
}

}  // namespace
