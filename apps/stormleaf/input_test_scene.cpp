/*
 * Builds a small scene that shows whether keys and clicks arrive: held keys slide a box, and a
 * button flips its colour and text. Registering adds the box's sprite and the build function;
 * build creates the objects, binds the button to the panel's Toggle and gives the panel pointers
 * to the image and label that Toggle rewrites.
 */
#include "input_test_scene.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"

namespace app {

namespace {

// Colours the input tests look for in the picture.
constexpr engine::Color kBackground = engine::Color::rgb(0x182430);
constexpr engine::Color kBox = engine::Color::rgb(0xFF8C1A);
constexpr engine::Color kButtonIdle = engine::Color::rgb(0x2060E0);
constexpr engine::Color kButtonClicked = engine::Color::rgb(0x20C040);

class InputTestMover final : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "InputTestMover"; }
  void update(float dt) override {
    auto& in = engine().input();
    // Held together, the two keys cancel out to 0.
    float dir =
        (in.get_key(engine::Key::D) ? 1.0f : 0.0f) - (in.get_key(engine::Key::A) ? 1.0f : 0.0f);
    // Scaling by dt keeps the speed the same at any frame rate: at 1/60 s a step is about 0.167
    // units. The clamp keeps even a long frame from carrying the box past 16 on either side.
    transform().position.x = std::clamp(transform().position.x + dir * kSpeed * dt, -16.0f, 16.0f);
  }
  static constexpr float kSpeed = 10;  // world units per second
};

class InputTestPanel final : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "InputTestPanel"; }
  const engine::HandlerTable& handlers() const override {
    // Static because the function returns a reference, which must outlive the call.
    static const auto kTable = engine::HandlerTable{ENGINE_HANDLER(InputTestPanel, Toggle)};
    return kTable;
  }
  void Toggle() {
    clicked_ = !clicked_;
    image->tint = clicked_ ? kButtonClicked : kButtonIdle;
    label->set_text(clicked_ ? "Clicked" : "Click me");
  }
  // Not owned. Both are null until the end of build, so Toggle must not run before then.
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;

 private:
  bool clicked_ = false;
};

void build(engine::Scene& scene) {
  auto& cam_obj = scene.create("Main Camera");
  auto& cam = cam_obj.add_component<engine::Camera>();
  cam.background = kBackground;

  auto& box = scene.create("Box");
  box.transform.position = {-8, 2, 0};
  box.add_component<engine::SpriteRenderer>().set_sprite("Input_Test/Box");
  box.add_component<InputTestMover>();

  auto& canvas = scene.create("Canvas");
  canvas.add_component<engine::Canvas>();
  auto& panel = canvas.add_component<InputTestPanel>();
  auto& button_obj = scene.create("Button", &canvas);
  auto& image = button_obj.add_component<engine::Image>();
  image.rect = {440, 560, 400, 120};
  image.tint = kButtonIdle;
  auto& button = button_obj.add_component<engine::Button>();
  button.rect = image.rect;
  // The name must match the entry in the panel's handler table.
  button.bind_click(panel, "Toggle");
  auto& label_obj = scene.create("Label", &button_obj);
  auto& label = label_obj.add_component<engine::Text>();
  label.rect = {0, 0, 400, 120};
  label.set_text("Click me");
  label.font_size = 40;
  panel.image = &image;
  panel.label = &label;
}

}  // namespace

void register_input_test_scene(engine::Engine& engine) {
  // The name must be the one build passes to set_sprite.
  engine::SpriteRecipe box{"Input_Test/Box", 3, 3, {0.5f, 0.5f}, {}};
  engine::SpriteShape rect;
  rect.points = {{0, 0}, {3, 3}};
  rect.fill = kBox;
  box.shapes.push_back(rect);
  engine.resources().add_sprite(box);
  engine.scenes().add(kInputTestScene, build);
}

}  // namespace app
