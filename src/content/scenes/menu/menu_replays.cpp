/*
 * Builds the replay list: a button on the hub opens a panel that pages through the kept battles
 * and can start one. add_replays makes a fixed set of row widgets once, and ReplaysPanel refills
 * them for each page from a copy of the shelf's entries taken on opening. Opening hides the shop's
 * listed objects and closing shows them again, so the two have to stay paired. Each row's Watch
 * button has its own handler, which turns the row number and current page into an entry.
 */
#include "content/scenes/menu/menu_replays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "content/player/player_content.h"
#include "content/scenes/replay/replay_overlay.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/shop/Upgrades_Shop.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::Rect;
using namespace menu_palette;
using Result = engine::ReplayEntry::Result;

// Wider than the other panels: the hub's tabs are hidden while the list shows.
constexpr Rect kPanel{40, 80, 1200, 680};
// Rows stand inside the plate's inner frame (about 40 pixels in).
constexpr float kRowX = 50, kRowTop = 104, kRowStep = 68, kRowW = 1100, kRowH = 60;
// Row i covers y 104 + 68i to 164 + 68i, so a sixth row ends at 504, just above this line at 508.
// More rows per page would need a new layout.
constexpr Rect kStatus{60, 508, 1080, 56};
constexpr float kPagerY = 572;
constexpr Color kWon = Color::rgb(0x9fe8a8);
constexpr Color kLost = Color::rgb(0xf08a80);

// A row's columns, in row pixels; the heading row uses the same table.
struct Column {
  const char* name;
  const char* heading;
  float x, w, size;
};
// The order is shared with the Cell enum and the array row_words returns; a new or moved column
// must change in all three.
constexpr Column kColumns[] = {
    {"Battle", "Battle", 14, 252, 24},  {"Character", "Ninja", 272, 116, 24},
    {"Result", "Result", 392, 164, 24}, {"Best", "", 560, 66, 22},
    {"When", "Played", 630, 250, 22},   {"Length", "Length", 884, 100, 24},
};
enum Cell : size_t { kBattle, kCharacter, kResult, kBest, kWhen, kLength };
// Starts 4 pixels after the Length column ends at 984 and stops at 1092, inside the 1100-wide row.
constexpr Rect kWatch{988, 5, 104, 50};

// Shown in the machine's local time zone; a time that cannot be converted becomes a dash.
std::string when_text(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "-";
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &local);
  return out;
}

std::string length_text(double seconds) {
  // Clamped first: a damaged length must not overflow the cast.
  const long whole = std::isfinite(seconds) ? static_cast<long>(std::clamp(seconds, 0.0, 1e7)) : 0;
  char out[32];
  std::snprintf(out, sizeof out, "%ld:%02ld", whole / 60, whole % 60);
  return out;
}

// What a row says about a kept replay, a word per column.
std::array<std::string, std::size(kColumns)> row_words(const engine::ReplayEntry& e) {
  // Keeps an out-of-range character number from a stored entry away from character_name; such a
  // row shows a dash.
  const bool known = e.character >= 1 && e.character <= 3;
  const char* result = e.result == Result::Won    ? "Won"
                       : e.result == Result::Lost ? "Lost"
                                                  : "Unfinished";
  // One word per column, in the order of kColumns.
  return {battle_title(e.battle),
          known ? std::string(character_name(e.character)) : "-",
          result,
          e.best ? "Best" : "",
          when_text(e.recorded_at),
          length_text(e.seconds)};
}

engine::Text& cell(engine::GameObject& row, const Column& c, std::string_view text, Color color) {
  auto& t = ui::label(row, c.name, {c.x, 0, c.w, kRowH}, c.size, text, color);
  t.align = engine::Text::Align::Left;
  return t;
}

// Greys the caption along with the button, so a page button that does nothing also looks it. A
// button without a text child is accepted.
void set_usable(engine::Button& b, bool usable) {
  b.interactable = usable;
  if (auto* caption = b.game_object().get_component_in_children<engine::Text>())
    caption->color = usable ? kPale : kOff;
}

class ReplaysPanel : public engine::Behaviour {
 public:
  // Points at widgets the scene holds; add_row fills every cell, so show_page uses them without
  // null tests.
  struct Row {
    engine::GameObject* root = nullptr;
    std::array<engine::Text*, std::size(kColumns)> cells{};
  };
  game::Upgrades_Shop* shop = nullptr;
  engine::GameObject* panel = nullptr;
  std::array<Row, kReplayRowsPerPage> rows;
  engine::GameObject* headings = nullptr;
  engine::GameObject* empty = nullptr;
  engine::GameObject* pager = nullptr;
  engine::Text* page_text = nullptr;
  engine::Text* status = nullptr;
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;

  std::string_view class_name() const override { return "ReplaysPanel"; }
  const engine::HandlerTable& handlers() const override {
    // Built on the first call and then shared, since the table is the same for every instance.
    static const engine::HandlerTable table =
        make_table(std::make_index_sequence<kReplayRowsPerPage>());
    return table;
  }

  // End_All_UI runs before the shop's objects are hidden, so whatever it does to them, they end up
  // inactive. The entries are copied here, so a change on the shelf shows only after reopening.
  void open_replays() {
    shop->End_All_UI();
    for (auto* o : shop->buton_Object_SetActive)
      if (o) o->set_active(false);
    shop->Add_Sound_Menu_Select();
    entries_ = engine().replays().entries();
    page_ = 0;
    panel->set_active(true);
    show_page();
  }
  // Dropping the entries also makes a late watch_row call harmless, as its range check then fails.
  void close_replays() {
    panel->set_active(false);
    entries_.clear();
    for (auto* o : shop->buton_Object_SetActive)
      if (o) o->set_active(true);
  }
  // At the first page this only redraws, which also clears the status line.
  void previous_page() {
    if (page_ > 0) --page_;
    show_page();
  }
  void next_page() {
    // With no entries pages() is 0, so the test fails and page_ stays at 0.
    if (page_ + 1 < pages()) ++page_;
    show_page();
  }

  template <size_t I>
  void watch_row() {
    // Handlers take no argument, so the row number is a template parameter. On page_ 1, row 2
    // means entry kReplayRowsPerPage + 2.
    const size_t at = static_cast<size_t>(page_) * kReplayRowsPerPage + I;
    if (at >= entries_.size()) return;
    engine::ReplayShelf& shelf = engine().replays();
    // A successful watch needs nothing more here; only a refusal goes on to explain itself.
    if (shelf.watch(entries_[at].id)) return;
    // The notice is a short flash; the reason (a file, a version) needs the list's width.
    shop->show_notice("Replay unavailable");
    // The message stays until show_page next clears it, by a page change or by reopening the list.
    const std::string why = shelf.last_error();
    status->set_text(why.empty() ? "This replay cannot be played." : why);
  }

 private:
  template <size_t... I>
  static engine::HandlerTable make_table(std::index_sequence<I...>) {
    // Static because the handler entries keep only c_str() pointers, so the strings must live as
    // long as the table. The names have to match those add_row builds.
    static const std::array<std::string, sizeof...(I)> names{("watch_row_" + std::to_string(I))...};
    return engine::HandlerTable{
        ENGINE_HANDLER(ReplaysPanel, open_replays), ENGINE_HANDLER(ReplaysPanel, close_replays),
        ENGINE_HANDLER(ReplaysPanel, previous_page), ENGINE_HANDLER(ReplaysPanel, next_page),
        engine::HandlerEntry{names[I].c_str(),
                             static_cast<engine::HandlerMethod>(&ReplaysPanel::watch_row<I>)}...};
  }

  int pages() const {
    const int n = static_cast<int>(entries_.size());
    // Rounds up: one entry more than a full page gives 2 pages, and an empty list gives 0.
    return (n + kReplayRowsPerPage - 1) / kReplayRowsPerPage;
  }

  void show_page() {
    const size_t first = static_cast<size_t>(page_) * kReplayRowsPerPage;
    for (size_t i = 0; i < rows.size(); ++i) {
      Row& row = rows[i];
      // On a short last page the rows past the end are hidden and keep their old words unseen.
      const bool shown = first + i < entries_.size();
      row.root->set_active(shown);
      if (!shown) continue;
      const engine::ReplayEntry& e = entries_[first + i];
      const auto words = row_words(e);
      for (size_t c = 0; c < row.cells.size(); ++c) row.cells[c]->set_text(words[c]);
      // Set on every refill because the row is reused: a Lost entry may stand where a Won one
      // stood a page earlier.
      row.cells[kResult]->color = e.result == Result::Won    ? kWon
                                  : e.result == Result::Lost ? kLost
                                                             : kNote;
    }
    status->set_text("");
    headings->set_active(!entries_.empty());
    empty->set_active(entries_.empty());
    // Also hides the page text when the list is empty, where it would read "Page 1 of 0".
    pager->set_active(pages() > 1);
    page_text->set_text("Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages()));
    set_usable(*previous, page_ > 0);
    set_usable(*next, page_ + 1 < pages());
  }

  std::vector<engine::ReplayEntry> entries_;
  int page_ = 0;
};

ReplaysPanel::Row add_row(engine::GameObject& panel, size_t i, ReplaysPanel& list) {
  ReplaysPanel::Row row;
  const float y = kRowTop + kRowStep * static_cast<float>(i);
  row.root = &ui::group(panel, "Row_" + std::to_string(i), {kRowX, y, kRowW, kRowH});
  ui::image(*row.root, "Plate", {0, 0, kRowW, kRowH}, "", kPlate);
  // These are starting colours; show_page changes only the Result cell's colour later.
  for (size_t c = 0; c < std::size(kColumns); ++c)
    row.cells[c] = &cell(*row.root, kColumns[c], "",
                         c == kBattle ? kPale
                         : c == kBest ? kGold
                                      : kNote);
  // The number in the handler name is the row's place on the page, not the entry's index in the
  // list.
  ui::wide_button(*row.root, "Watch", kWatch, "Watch", list, "watch_row_" + std::to_string(i), 24);
  return row;
}

}  // namespace

engine::Button& add_replays(engine::GameObject& canvas, Rect rect, game::Upgrades_Shop& shop) {
  // On an object of its own: the hidden panel's behaviours hear no clicks.
  auto& list = canvas.scene().create("Replays_List", &canvas).add_component<ReplaysPanel>();
  auto& panel = ui::group(canvas, "Replays_Object", kPanel);
  list.shop = &shop;
  list.panel = &panel;
  // A plate that takes the fingers, so the hub's buttons under it stay untouched.
  ui::image(panel, "Plate", {0, 0, kPanel.w, kPanel.h}, "UI/Panel").raycast_target = true;
  ui::panel_title(panel, kPanel.w, "Replays", kHeading);

  // Headings use the same x and left alignment as the row cells and end 4 pixels above the first
  // row.
  list.headings = &ui::group(panel, "Headings", {kRowX, kRowTop - 44, kRowW, 40});
  for (const Column& c : kColumns) {
    auto& h = ui::label(*list.headings, c.name, {c.x, 0, c.w, 40}, 22, c.heading, kHeading);
    h.align = engine::Text::Align::Left;
  }
  // Every row is made here, as many as a page holds, so turning pages creates no objects.
  for (size_t i = 0; i < list.rows.size(); ++i) list.rows[i] = add_row(panel, i, list);
  auto& empty = ui::label(panel, "Empty", {80, 250, kPanel.w - 160, 120}, 30,
                          "No replays yet. Every battle you play is kept here.", kNote);
  list.empty = &empty.game_object();
  list.status = &ui::label(panel, "Status", kStatus, 22, "", kLost);

  list.pager = &ui::group(panel, "Pager", {0, kPagerY, kPanel.w, 60});
  const float mid = kPanel.w / 2;
  // Previous spans x 270 to 470, the page text 480 to 720 and Next 730 to 930, which is even about
  // the middle at 600.
  list.previous = &ui::wide_button(*list.pager, "Previous", {mid - 330, 2, 200, 56}, "Previous",
                                   list, "previous_page");
  list.page_text = &ui::label(*list.pager, "Page", {mid - 120, 0, 240, 60}, 26, "", kPale);
  list.next =
      &ui::wide_button(*list.pager, "Next", {mid + 130, 2, 200, 56}, "Next", list, "next_page");

  // Made after the other contents so that it stays on top of them. It is the panel's back action,
  // and the low focus priority lets other controls take the focus first.
  auto& close = ui::button(panel, "Close", {kPanel.w - 70, 6, 64, 64}, "UI/Button_Close", "", list,
                           "close_replays");
  close.back = true;
  close.focus_priority = -1;
  panel.set_active(false);

  // Sits on the canvas, not in the panel, so it can be pressed while the panel is hidden.
  return ui::button(canvas, "Replays", rect, "UI/Button_Wide", "Replays", list, "open_replays");
}

}  // namespace content::menu
