/*
 * Loads content into a running engine and checks the live objects that result. The fixture
 * registers the component types and loads the build list, which gives the engine a builder for
 * each listed scene; loading a scene by name then runs its builder. The last tests skip the files
 * and hand specs written in C++ straight to ContentBuilder. The Journal components record their
 * callbacks, and TakeEvents returns them as "label.callback" lines, so the tests can check order
 * as well as state.
 */
#include "engine/scene/content_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_test_types.h"
#include "engine/object/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

using namespace content_test;
using Lines = std::vector<std::string>;

class ContentLoaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterContentTestTypes();
    ContentLoader::LoadBuild(FixtureContent());
  }
  // An empty Ref stands for a missing object, so a caller can assert on the result; the check
  // keeps GetComponent from being called through a null Ref.
  static Ref<Journal> JournalOf(const std::string& objectName) {
    Ref<GameObject> go = GameObject::Find(objectName);
    return go == nullptr ? Ref<Journal>() : go->GetComponent<Journal>();
  }
};

TEST_F(ContentLoaderTest, TheBuildListBecomesTheEngineScenes) {
  EXPECT_EQ(engine().buildList, (Lines{"main", "other"}));
  EXPECT_TRUE(engine().sceneBuilders.count("main"));
  EXPECT_TRUE(engine().sceneBuilders.count("other"));
}

TEST_F(ContentLoaderTest, TheFixtureTreeValidatesClean) {
  ContentReport report = ContentLoader::Validate(FixtureContent());
  // Adds one failure per issue, so a broken fixture tree shows its full list of faults in a single
  // run.
  for (const ContentIssue& issue : report.issues) ADD_FAILURE() << issue.ToString();
  EXPECT_EQ(report.files, 7);
  EXPECT_EQ(GameObject::Find("First"), nullptr) << "validation leaves no object behind";
}

TEST_F(ContentLoaderTest, ASceneLoadsIntoLiveObjectsAwakeAndStartInFileOrder) {
  // Each object's Awake is followed at once by its OnEnable, a parent goes before its child, and
  // the Starts come after the last object has woken: five journals give ten lines and then five.
  LoadSceneNow("main");
  // The prefab instance wakes at its place in the file, after its overrides; the inactive panel never does.
  EXPECT_EQ(TakeEvents(), (Lines{"first.Awake", "first.OnEnable", "child.Awake", "child.OnEnable", "crate-a.Awake",
                                 "crate-a.OnEnable", "crate-a-lid.Awake", "crate-a-lid.OnEnable", "second.Awake",
                                 "second.OnEnable", "first.Start", "child.Start", "crate-a.Start", "crate-a-lid.Start",
                                 "second.Start"}));
  Ref<GameObject> first = GameObject::Find("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag(), "Player");
  EXPECT_EQ(first->GetComponent<Journal>()->offset, Vector3(1, 2, 3));
  EXPECT_EQ(Object::FindObjectsOfType<Journal>().size(), 5u);
  EXPECT_EQ(Object::FindObjectsOfType<Journal>(true).size(), 6u) << "the inactive panel is built too";
}

TEST_F(ContentLoaderTest, ReferencesResolveAcrossTheFileIntoPrefabInstancesAndToAssets) {
  LoadSceneNow("main");
  Ref<Journal> first = JournalOf("First");
  Ref<Journal> second = JournalOf("Second");
  Ref<GameObject> crate = GameObject::Find("Crate A");
  ASSERT_NE(crate, nullptr);
  // Looked up beneath this crate, so it is the lid of the instance and not the one in the prefab's
  // template.
  Ref<Transform> lid = crate->transform()->Find("Lid");
  ASSERT_NE(lid, nullptr);

  EXPECT_EQ(first->partner, second) << "a forward reference by component id";
  EXPECT_EQ(first->transform()->Find("Child")->GetComponent<Journal>()->model, first->transform())
      << "an object reference read as a transform";
  EXPECT_EQ(second->partner, lid->GetComponent<Journal>()) << "\"crate/lid\" names the instance's own lid";
  EXPECT_EQ(crate->GetComponent<Journal>()->model, lid) << "prefab ids are remapped onto the instance";
  EXPECT_EQ(lid->GetComponent<Journal>()->partner, crate->GetComponent<Journal>());
  EXPECT_EQ(crate->transform()->position(), Vector3(0, 0, 5));
  // The world position adds up from the crate at (0, 0, 5) and the lid's offset of (0, 1, 0) from
  // it.
  EXPECT_EQ(lid->position(), Vector3(0, 1, 5));

  ASSERT_NE(second->landClip, nullptr);
  EXPECT_FLOAT_EQ(second->landClip->length(), 0.35f);
  EXPECT_EQ(second->landClip->name(), "land");
  ASSERT_NE(second->tuning, nullptr);
  EXPECT_FLOAT_EQ(second->tuning->speed, 2.5f);
  EXPECT_EQ(second->tuning->steps, (List<int>{1, 2, 3}));
  // Compares identity: a prefab named in an asset is the very template that Resources hands out,
  // not a copy.
  EXPECT_EQ(second->tuning->prefab, Resources::Load("Props/crate"));
}

TEST_F(ContentLoaderTest, ACallWiredInContentRunsTheMethodWithItsArgument) {
  LoadSceneNow("main");
  Ref<GameObject> star = GameObject::Find("Star");
  // Nothing here connects the button to the counter; target, method and argument all come from the
  // scene's content.
  star->GetComponent<TestButton>()->Click();
  EXPECT_EQ(star->GetComponent<Counter>()->total, 7);
}

TEST_F(ContentLoaderTest, PrefabTemplatesAreDataThatPlayNeverTouches) {
  LoadSceneNow("main");
  Ref<GameObject> templ = Resources::Load<GameObject>("Props/crate");
  ASSERT_NE(templ, nullptr);
  EXPECT_TRUE(templ->IsTemplate());
  EXPECT_EQ(templ->GetComponent<Journal>()->label, "crate") << "the instance's override stays on the instance";
  EXPECT_FALSE(templ->GetComponent<Journal>()->awoken());
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  // For a prefab, the type asked for picks a component on its root. A component the root lacks
  // gives null, while a type that is no component at all throws, as the next two lines show.
  EXPECT_EQ(Resources::Load<Journal>("Props/crate"), templ->GetComponent<Journal>());
  EXPECT_EQ(Resources::Load<Counter>("Props/crate"), nullptr);
  EXPECT_THROW(Resources::Load<TestTuning>("Props/crate"), InvalidCastException);
  EXPECT_EQ(Resources::Load("Props/nothing"), nullptr);
  // A path that climbs out with ".." gives null, just like a name that does not exist.
  EXPECT_EQ(Resources::Load("../content/build"), nullptr);
}

TEST_F(ContentLoaderTest, AssetsAreLoadedOnceAndKeepTheirStateAcrossScenes) {
  LoadSceneNow("main");
  Ref<TestTuning> tuning = Resources::Load<TestTuning>("Settings/tuning");
  ASSERT_NE(tuning, nullptr);
  // A change made at run time, not in the file. If the next scene loaded the asset afresh, the
  // value would be lost and the pointers would differ.
  tuning->uses = 3;
  LoadSceneNow("other");
  EXPECT_EQ(GameObject::Find("First"), nullptr);
  Ref<Journal> keeper = JournalOf("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->tuning, tuning);
  EXPECT_EQ(keeper->tuning->uses, 3);
}

TEST_F(ContentLoaderTest, ABadSceneIsALoggedContentErrorAndLeavesNothingStanding) {
  // Object "a" is valid and comes first, and "b" refers to an id that is not in the spec. This
  // shows that one bad reference discards the objects that were fine as well.
  SceneSpec spec{.file = "scenes/bad.scene.json",
                 .objects = {ObjectSpec{.id = "a", .components = {{.type = "Journal", .fields = {{"label", "a"}}}}},
                             ObjectSpec{.id = "b",
                                        .components = {{.type = "Journal", .fields = {{"partner", {{"component", "x"}}}}}}}}};
  // The builder captures the spec by value, so it does not depend on this local variable still
  // existing when it runs.
  RegisterScene("bad", [spec] { ContentBuilder::Build(spec); });
  ExpectException("ContentError");
  LoadSceneNow("bad");
  // The file part of the message comes from the spec's own file field; nothing is read from disk
  // for this scene.
  EXPECT_TRUE(log().Contains(
      "ContentError: scenes/bad.scene.json: b [Journal]: partner: dangling reference: no id 'x' in this file"));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_TRUE(TakeEvents().empty()) << "no component of a bad build wakes";
}

TEST_F(ContentLoaderTest, TheCppSchemaBuildsWithTheDefaultsOfAFile) {
  // The members left out are the point of the test: with no name, tag or scale given, "room/lamp"
  // becomes "lamp", the tag is "Untagged" and the scale is 1. The rotation is in Euler degrees.
  ObjectSpec lamp{.id = "room/lamp",
                  .position = Vector3{1, 0, 0},
                  .rotation = Vector3{0, 90, 0},
                  .components = {{.type = "Journal", .enabled = false, .fields = {{"label", "lamp"}}}}};
  ObjectSpec room{.id = "room", .name = "Room", .children = {lamp}};
  std::vector<Ref<GameObject>> roots = ContentBuilder::Build(SceneSpec{.objects = {room}});
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Room");
  EXPECT_EQ(roots[0]->tag(), "Untagged");
  Ref<Transform> child = roots[0]->transform()->Find("lamp");
  ASSERT_NE(child, nullptr) << "an object without a name takes its id's last part";
  EXPECT_EQ(child->localPosition(), Vector3(1, 0, 0));
  EXPECT_NEAR(child->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(child->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(child->GetComponent<Journal>()->enabled());
  // The events are there as soon as Build returns, so waking is part of the build. No Start
  // appears, since no frame has run.
  EXPECT_EQ(TakeEvents(), (Lines{"lamp.Awake"})) << "a disabled component wakes but is not enabled";
}

// Two instances of one prefab: the one whose lid is switched off keeps it asleep, with its other
// overrides still applied; the template and the other instance are untouched.
TEST_F(ContentLoaderTest, AnOverrideSwitchesAnObjectOfThePrefabOffBeforeAnythingWakes) {
  // Overrides are keyed by the object's name in the prefab. Under that name, "active" switches the
  // object itself, and a component type such as "Journal" holds field values.
  ObjectSpec shut{.id = "shut",
                  .name = "Shut",
                  .prefab = "Props/crate",
                  .overrides = {{"Lid", {{"active", false}, {"Journal", {{"label", "shut-lid"}}}}}}};
  ObjectSpec open{.id = "open", .name = "Open", .prefab = "Props/crate"};
  std::vector<Ref<GameObject>> roots = ContentBuilder::Build(SceneSpec{.objects = {shut, open}});
  ASSERT_EQ(roots.size(), 2u);
  Ref<Transform> shutLid = roots[0]->transform()->Find("Lid");
  ASSERT_NE(shutLid, nullptr);
  EXPECT_FALSE(shutLid->gameObject()->activeSelf());
  EXPECT_EQ(shutLid->GetComponent<Journal>()->label, "shut-lid");
  EXPECT_TRUE(roots[1]->transform()->Find("Lid")->gameObject()->activeSelf());
  EXPECT_TRUE(Resources::Load<GameObject>("Props/crate")->transform()->Find("Lid")->gameObject()->activeSelf());
  // Both roots log as "crate", the label from the prefab, since neither instance overrides it. The
  // one lid that wakes belongs to the open instance; "shut-lid" does not appear.
  EXPECT_EQ(TakeEvents(), (Lines{"crate.Awake", "crate.OnEnable", "crate.Awake", "crate.OnEnable", "lid.Awake",
                                 "lid.OnEnable"}));
}

TEST_F(ContentLoaderTest, ATransformTypeAmongTheComponentsBecomesTheObjectsTransform) {
  ObjectSpec canvas{.name = "Canvas",
                    .components = {{.type = "RectTransform", .fields = {{"sizeDelta", {40, 20}}}}}};
  Ref<GameObject> go = ContentBuilder::Build(SceneSpec{.objects = {canvas}}).front();
  // As gives null when the transform is of another type, so the assertion below proves that the
  // RectTransform took the place of the plain transform instead of being added beside it.
  Ref<RectTransform> rect = go->transform().As<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta(), Vector2(40, 20));
  Ref<RectTransform> copy = Instantiate(go)->transform().As<RectTransform>();
  ASSERT_NE(copy, nullptr) << "a copy keeps the transform's type";
  EXPECT_EQ(copy->sizeDelta(), Vector2(40, 20));
}

}  // namespace
}  // namespace engine
