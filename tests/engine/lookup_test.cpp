// Lookups by type remember their answers: they must still give what a walk of
// the components would, as components join, objects go and scenes change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::GameObject;
using engine::Scene;

struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};
// A second base ahead of the component: the pointer handed back is not the
// component's own address.
struct Mixin {
  virtual ~Mixin() = default;
  int tag = 7;
};
struct Mixed : Mixin, engine::Component {};

class LookupTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  Scene scene{engine, "Lookup", 0};

  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (T* t : scene.all_of_type<T>()) out.push_back(t);
    return out;
  }
};

TEST_F(LookupTest, ComponentLookupFindsTheFirstMatchAndSeesLaterOnes) {
  GameObject& o = scene.create("o");
  EXPECT_EQ(o.get_component<Base>(), nullptr);  // a miss, remembered
  EXPECT_EQ(o.get_component<Other>(), nullptr);
  auto& other = o.add_component<Other>();
  EXPECT_EQ(o.get_component<Other>(), &other);
  EXPECT_EQ(o.get_component<Base>(), nullptr);
  auto& derived = o.add_component<Derived>();  // a base-class match
  auto& base = o.add_component<Base>();
  EXPECT_EQ(o.get_component<Base>(), &derived);
  EXPECT_EQ(o.get_component<Derived>(), &derived);
  EXPECT_EQ(o.get_component<const Base>(), &derived);
  EXPECT_EQ(o.get_component<engine::Component>(), &other);
  auto& mixed = o.add_component<Mixed>();
  EXPECT_EQ(o.get_component<Mixin>(), static_cast<Mixin*>(&mixed));
  EXPECT_EQ(o.get_component<Mixin>()->tag, 7);
  // More types asked than it remembers: every answer still right.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o.get_component<Other>(), &other);
    EXPECT_EQ(o.get_component<Derived>(), &derived);
    EXPECT_EQ(o.get_component<Mixed>(), &mixed);
    EXPECT_EQ(o.get_component<Mixin>(), static_cast<Mixin*>(&mixed));
    EXPECT_EQ(o.get_component<Base>(), &derived);
    EXPECT_EQ(o.get_component<engine::Behaviour>(), nullptr);
  }
  (void)base;
}

TEST_F(LookupTest, PerTypeListsKeepCreationOrderAsComponentsJoinAndObjectsGo) {
  GameObject& a = scene.create("a");
  GameObject& b = scene.create("b");
  GameObject& c = scene.create("c");
  auto& b_base = b.add_component<Base>();
  EXPECT_EQ(all<Base>(), std::vector<Base*>{&b_base});  // the list is made now
  EXPECT_EQ(scene.find_object_of_type<Derived>(), nullptr);

  auto& c_derived = c.add_component<Derived>();
  auto& a_derived = a.add_component<Derived>();  // an older object joins ahead
  b.add_component<Derived>();                    // b is listed once, by its first
  EXPECT_EQ(all<Base>(), (std::vector<Base*>{&a_derived, &b_base, &c_derived}));
  EXPECT_EQ(scene.find_object_of_type<Base>(), &a_derived);
  EXPECT_EQ(all<Derived>().size(), 3u);
  EXPECT_EQ(scene.find_object_of_type<Derived>(), &a_derived);

  a.set_active(false);  // inactive objects stay listed
  EXPECT_EQ(scene.find_object_of_type<Base>(), &a_derived);
  auto& mixed = scene.create("d").add_component<Mixed>();
  EXPECT_EQ(scene.find_object_of_type<Mixin>(), static_cast<Mixin*>(&mixed));

  // A destroyed object is listed until the end of the frame, as in objects().
  scene.destroy(a);
  EXPECT_EQ(scene.find_object_of_type<Base>(), &a_derived);
  engine.scenes().add("Lists", [](Scene& s) {
    s.create("x").add_component<Other>();
    s.create("y");
  });
  engine.load_scene_now("Lists");
  Scene& live = *engine.scene();
  EXPECT_EQ(live.find_object_of_type<Base>(), nullptr);
  ASSERT_NE(live.find_object_of_type<Other>(), nullptr);
  GameObject& x = *live.find("x");
  live.destroy(x);
  engine.step(1.0f / 60);
  EXPECT_EQ(live.find_object_of_type<Other>(), nullptr);
  EXPECT_TRUE(live.all_of_type<Other>().empty());
}

}  // namespace
