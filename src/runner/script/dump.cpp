/*
 * Builds the state report by appending to one string from start to end. dump_state writes the
 * braces and the fixed members, then hands the string to a JsonFields for each group whose members
 * it does not know in advance: prefs, statics and the fields of each behaviour. JsonFields writes
 * only members and the commas between them, so whoever creates it must open and close the object.
 * Controllers are grouped by class name, each group an array filled by append_object.
 */
#include "runner/script/dump.h"

#include <set>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "runner/script/json.h"

namespace runner {

namespace {

// Writes the fields it receives as the members of a JSON object already opened.
class JsonFields : public engine::Inspector {
 public:
  // Pass false for `first` when the object already has members, so that the first field gets a
  // comma before it. The string is held by reference and must outlive this object.
  explicit JsonFields(std::string& out, bool first = true) : out_(out), first_(first) {}

  void field(std::string_view name, int64_t value) override { key(name) += std::to_string(value); }
  // A float widened to double would print its noise: 0.1f would become 0.10000000149011612.
  // append_real sees that the value is exactly a float and writes 0.1.
  void field(std::string_view name, double value) override { json::append_real(key(name), value); }
  void field(std::string_view name, bool value) override { key(name) += value ? "true" : "false"; }
  void field(std::string_view name, std::string_view value) override {
    json::append_string(key(name), value);
  }
  void field_null(std::string_view name) override { key(name) += "null"; }
  using engine::Inspector::field;

 private:
  // Returns the output string just after "name: ", so the caller must append exactly one value
  // before the next key.
  std::string& key(std::string_view name) {
    if (!first_) out_ += ", ";
    first_ = false;
    json::append_string(out_, name);
    out_ += ": ";
    return out_;
  }
  std::string& out_;
  bool first_;
};

void append_object(std::string& out, const engine::Behaviour& b) {
  const engine::GameObject& o = b.game_object();
  engine::Vec3 p = o.world_position();
  out += "{\"name\": ";
  json::append_string(out, o.name);
  out += ", \"active\": ";
  out += o.active_in_hierarchy() ? "true" : "false";
  out += ", \"x\": ";
  json::append_float(out, p.x);
  out += ", \"y\": ";
  json::append_float(out, p.y);
  JsonFields fields(out, false);
  b.inspect(fields);
  out += '}';
}

// Named classes keep the order asked for, with repeats dropped: B A B gives B, A. For all classes
// the set sorts the names and holds each once, and without a scene the list is empty.
std::vector<std::string> classes_to_dump(engine::Scene* scene, const DumpCmd& which) {
  if (!which.all_classes) {
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& c : which.classes)
      if (seen.insert(c).second) unique.push_back(c);
    return unique;
  }
  std::set<std::string> present;
  if (scene)
    for (auto* b : scene->behaviours()) present.emplace(b->class_name());
  return {present.begin(), present.end()};
}

}  // namespace

std::string dump_state(engine::Engine& engine, const DumpCmd& which) {
  const engine::Time& t = engine.time();
  engine::Scene* scene = engine.scene();
  std::string out = "{\"time\": ";
  json::append_double(out, t.time);
  out += ", \"frame\": " + std::to_string(t.frame_count);
  out += ", \"scene\": ";
  if (scene)
    json::append_string(out, scene->name());
  else
    out += "null";
  out += ", \"time_scale\": ";
  json::append_float(out, t.time_scale);
  // The handler the keyboard and pad focus would press, "" when none.
  out += ", \"focus\": ";
  json::append_string(out, engine.focus().focused_handler());
  // Web pages the game asked the platform to open, in order.
  out += ", \"opened_urls\": [";
  for (size_t i = 0; i < engine.platform().opened_urls.size(); ++i) {
    if (i) out += ", ";
    json::append_string(out, engine.platform().opened_urls[i]);
  }
  out += ']';

  out += ", \"prefs\": {";
  {
    // The cast picks the int64_t overload; a plain int would be ambiguous between int64_t, double
    // and bool. A fresh JsonFields for each object restarts the comma logic.
    JsonFields fields(out);
    for (auto& [key, value] : engine.prefs().all()) fields.field(key, static_cast<int64_t>(value));
  }
  out += "}, \"statics\": {";
  {
    JsonFields fields(out);
    engine.statics().inspect(fields);
  }
  out += "}, \"objects\": {";
  bool first_class = true;
  for (const std::string& name : classes_to_dump(scene, which)) {
    if (!first_class) out += ", ";
    first_class = false;
    // The key is written before any match is sought, so a class with no objects, or a dump with no
    // scene, still shows as an empty array.
    json::append_string(out, name);
    out += ": [";
    bool first = true;
    if (scene) {
      // Creation order, inactive objects included; behaviours() is update order.
      for (auto* o : scene->objects())
        for (auto& c : o->components()) {
          auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
          // Components that are not behaviours give null from the cast. The name must match
          // exactly, so asking for a base class does not bring in derived ones that report another
          // name.
          if (!b || b->class_name() != name) continue;
          if (!first) out += ", ";
          first = false;
          append_object(out, *b);
        }
    }
    out += ']';
  }
  out += "}}";
  return out;
}

}  // namespace runner
