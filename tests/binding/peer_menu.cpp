// Peer side of context menus: a menu model, menu parameters and the run-menu callback, and C
// code that reads or fills a model of either side.
#include "capi/client.h"
#include "capi/menu.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {
namespace {

std::string Num(long long v) { return std::to_string(v); }

struct Item {
  int id;
  std::wstring label;
  cef_menu_item_type_t type;
  int group = -1;
  bool visible = true, enabled = true, checked = false;
};

struct Menu : Record {
  Menu() : Record("menu") { InitFace(&face, this); }
  Face<cef_menu_model_t> face;
  std::vector<Item> items;
  int IndexOf(int id) const {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
  Item* At(int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
  }
  Item* ById(int id) { return At(IndexOf(id)); }
  int Insert(int index, Item item) {
    if (index < 0 || index > static_cast<int>(items.size())) return 0;
    items.insert(items.begin() + index, item);
    return 1;
  }
};
Menu* M(cef_menu_model_t* s) { return Of<Menu>(s); }

typedef cef_menu_model_t MM;

struct Params : Record {
  Params() : Record("params") { InitFace(&face, this); }
  Face<cef_context_menu_params_t> face;
};

struct RunCallback : Record {
  RunCallback() : Record("callback") { InitFace(&face, this); }
  Face<cef_run_context_menu_callback_t> face;
};

}  // namespace
}  // namespace peer

using namespace peer;

PEER_EXPORT cef_menu_model_t* CEF_CALLBACK peer_new_menu() {
  Menu* m = new Menu();
  MM& c = m->face.c;
  c.clear = [](MM* s) CEF_CALLBACK -> int {
    M(s)->items.clear();
    return 1;
  };
  c.get_count = [](MM* s) CEF_CALLBACK -> int { return static_cast<int>(M(s)->items.size()); };
  c.add_separator = [](MM* s) CEF_CALLBACK -> int {
    M(s)->items.push_back(Item{-1, L"", MENUITEMTYPE_SEPARATOR});
    return 1;
  };
  c.add_item = [](MM* s, int id, const cef_string_t* l) CEF_CALLBACK -> int {
    M(s)->items.push_back(Item{id, Wide(l), MENUITEMTYPE_COMMAND});
    return 1;
  };
  c.add_check_item = [](MM* s, int id, const cef_string_t* l) CEF_CALLBACK -> int {
    M(s)->items.push_back(Item{id, Wide(l), MENUITEMTYPE_CHECK});
    return 1;
  };
  c.add_radio_item = [](MM* s, int id, const cef_string_t* l, int group) CEF_CALLBACK -> int {
    Item item{id, Wide(l), MENUITEMTYPE_RADIO};
    item.group = group;
    M(s)->items.push_back(item);
    return 1;
  };
  c.insert_separator_at = [](MM* s, int index) CEF_CALLBACK -> int {
    return M(s)->Insert(index, Item{-1, L"", MENUITEMTYPE_SEPARATOR});
  };
  c.insert_item_at = [](MM* s, int index, int id, const cef_string_t* l) CEF_CALLBACK -> int {
    return M(s)->Insert(index, Item{id, Wide(l), MENUITEMTYPE_COMMAND});
  };
  c.remove = [](MM* s, int id) CEF_CALLBACK -> int {
    const int i = M(s)->IndexOf(id);
    if (i < 0) return 0;
    M(s)->items.erase(M(s)->items.begin() + i);
    return 1;
  };
  c.remove_at = [](MM* s, int index) CEF_CALLBACK -> int {
    if (!M(s)->At(index)) return 0;
    M(s)->items.erase(M(s)->items.begin() + index);
    return 1;
  };
  c.get_index_of = [](MM* s, int id) CEF_CALLBACK -> int { return M(s)->IndexOf(id); };
  c.get_command_id_at = [](MM* s, int index) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? i->id : -1;
  };
  c.set_command_id_at = [](MM* s, int index, int id) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? (i->id = id, 1) : 0;
  };
  c.get_label = [](MM* s, int id) CEF_CALLBACK {
    Item* i = M(s)->ById(id);
    return NewUserFree(i ? i->label : L"");
  };
  c.get_label_at = [](MM* s, int index) CEF_CALLBACK {
    Item* i = M(s)->At(index);
    return NewUserFree(i ? i->label : L"");
  };
  c.set_label = [](MM* s, int id, const cef_string_t* l) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i ? (i->label = Wide(l), 1) : 0;
  };
  c.set_label_at = [](MM* s, int index, const cef_string_t* l) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? (i->label = Wide(l), 1) : 0;
  };
  c.get_type = [](MM* s, int id) CEF_CALLBACK {
    Item* i = M(s)->ById(id);
    return i ? i->type : MENUITEMTYPE_NONE;
  };
  c.get_type_at = [](MM* s, int index) CEF_CALLBACK {
    Item* i = M(s)->At(index);
    return i ? i->type : MENUITEMTYPE_NONE;
  };
  c.get_group_id_at = [](MM* s, int index) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? i->group : -1;
  };
  c.is_visible = [](MM* s, int id) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i && i->visible;
  };
  c.is_visible_at = [](MM* s, int index) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i && i->visible;
  };
  c.set_visible = [](MM* s, int id, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i ? (i->visible = v != 0, 1) : 0;
  };
  c.set_visible_at = [](MM* s, int index, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? (i->visible = v != 0, 1) : 0;
  };
  c.is_enabled = [](MM* s, int id) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i && i->enabled;
  };
  c.is_enabled_at = [](MM* s, int index) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i && i->enabled;
  };
  c.set_enabled = [](MM* s, int id, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i ? (i->enabled = v != 0, 1) : 0;
  };
  c.set_enabled_at = [](MM* s, int index, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? (i->enabled = v != 0, 1) : 0;
  };
  c.is_checked = [](MM* s, int id) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i && i->checked;
  };
  c.is_checked_at = [](MM* s, int index) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i && i->checked;
  };
  c.set_checked = [](MM* s, int id, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->ById(id);
    return i ? (i->checked = v != 0, 1) : 0;
  };
  c.set_checked_at = [](MM* s, int index, int v) CEF_CALLBACK -> int {
    Item* i = M(s)->At(index);
    return i ? (i->checked = v != 0, 1) : 0;
  };
  return &c;
}

// Reads every item through the C members; the lines name the type by number.
PEER_EXPORT void CEF_CALLBACK peer_describe_menu(MM* m) {
  const int n = m->get_count(m);
  Log("count=" + Num(n));
  for (int i = 0; i < n; ++i) {
    const int id = m->get_command_id_at(m, i);
    std::string line = Num(i) + ": id=" + Num(id) + " type=" + Num(m->get_type_at(m, i)) +
                       " label=" + Utf8(TakeUserFree(m->get_label_at(m, i))) +
                       " visible=" + Num(m->is_visible_at(m, i)) +
                       " enabled=" + Num(m->is_enabled_at(m, i)) +
                       " checked=" + Num(m->is_checked_at(m, i));
    if (id >= 0) {
      line += " index_of=" + Num(m->get_index_of(m, id)) +
              " label_by_id=" + Utf8(TakeUserFree(m->get_label(m, id)));
    }
    Log(line);
  }
  Drop(m);
}

PEER_EXPORT void CEF_CALLBACK peer_fill_menu(MM* m) {
  const std::wstring back = L"Zur\u00FCck", save = L"Speichern \u4E2D", bold = L"Fett",
                     first = L"Erste", renamed = L"Umbenannt \u00E9";
  const cef_string_t vback = View(back), vsave = View(save), vbold = View(bold),
                     vfirst = View(first), vrenamed = View(renamed);
  Log("clear=" + Num(m->clear(m)));
  Log("add_item=" + Num(m->add_item(m, 100, &vback)));
  Log("add_separator=" + Num(m->add_separator(m)));
  Log("add_check_item=" + Num(m->add_check_item(m, 200, &vbold)));
  Log("set_checked=" + Num(m->set_checked(m, 200, 1)));
  Log("add_radio_item=" + Num(m->add_radio_item(m, 300, &vsave, 7)));
  Log("insert_item_at=" + Num(m->insert_item_at(m, 0, 50, &vfirst)));
  Log("set_label_at=" + Num(m->set_label_at(m, 1, &vrenamed)));
  Log("set_enabled=" + Num(m->set_enabled(m, 300, 0)));
  Log("remove=" + Num(m->remove(m, 999)));
  // Members the C++ API lacks.
  Log(std::string("add_sub_menu=") + (m->add_sub_menu(m, 400, &vsave) ? "set" : "null"));
  Log("insert_check_item_at=" + Num(m->insert_check_item_at(m, 0, 401, &vsave)));
  Log("insert_radio_item_at=" + Num(m->insert_radio_item_at(m, 0, 402, &vsave, 1)));
  Log(std::string("insert_sub_menu_at=") +
      (m->insert_sub_menu_at(m, 0, 403, &vsave) ? "set" : "null"));
  Log("get_group_id=" + Num(m->get_group_id(m, 300)) +
      " get_group_id_at=" + Num(m->get_group_id_at(m, 3)));
  Log("set_group_id=" + Num(m->set_group_id(m, 300, 2)));
  Log(std::string("get_sub_menu=") + (m->get_sub_menu(m, 100) ? "set" : "null") +
      " get_sub_menu_at=" + (m->get_sub_menu_at(m, 0) ? "set" : "null"));
  Log("has_accelerator=" + Num(m->has_accelerator(m, 100)) +
      " set_accelerator=" + Num(m->set_accelerator(m, 100, 'B', 0, 1, 0)) +
      " remove_accelerator=" + Num(m->remove_accelerator_at(m, 0)));
  int key = 7, shift = 7, ctrl = 7, alt = 7;
  const int got = m->get_accelerator(m, 100, &key, &shift, &ctrl, &alt);
  Log("get_accelerator=" + Num(got) + " outputs=" + Num(key) + "," + Num(shift) + "," +
      Num(ctrl) + "," + Num(alt));
  Drop(m);
}

PEER_EXPORT cef_context_menu_params_t* CEF_CALLBACK peer_new_menu_params(size_t size) {
  typedef cef_context_menu_params_t CP;
  Params* p = new Params();
  if (size != 0) p->face.c.base.size = size;
  CP& c = p->face.c;
  c.get_xcoord = [](CP*) CEF_CALLBACK -> int { return 31; };
  c.get_ycoord = [](CP*) CEF_CALLBACK -> int { return -4; };
  c.get_type_flags = [](CP*) CEF_CALLBACK {
    return static_cast<cef_context_menu_type_flags_t>(CM_TYPEFLAG_PAGE | CM_TYPEFLAG_LINK);
  };
  c.get_link_url = [](CP*) CEF_CALLBACK { return NewUserFree(L"http://link.test/\u00E4"); };
  c.get_unfiltered_link_url = [](CP*) CEF_CALLBACK { return NewUserFree(L"http://raw.test/"); };
  c.get_source_url = [](CP*) CEF_CALLBACK { return NewUserFree(L""); };
  c.has_image_contents = [](CP*) CEF_CALLBACK -> int { return 0; };
  c.get_page_url = [](CP*) CEF_CALLBACK { return NewUserFree(L"http://page.test/"); };
  c.get_frame_url = [](CP*) CEF_CALLBACK { return NewUserFree(L"http://frame.test/"); };
  c.get_frame_charset = [](CP*) CEF_CALLBACK { return NewUserFree(L"utf-8"); };
  c.get_media_type = [](CP*) CEF_CALLBACK { return CM_MEDIATYPE_IMAGE; };
  c.get_media_state_flags = [](CP*) CEF_CALLBACK {
    return static_cast<cef_context_menu_media_state_flags_t>(CM_MEDIAFLAG_CAN_SAVE);
  };
  c.get_selection_text = [](CP*) CEF_CALLBACK { return NewUserFree(L"Auswahl \u4E2D\u6587"); };
  c.get_misspelled_word = [](CP*) CEF_CALLBACK { return NewUserFree(L"teh"); };
  c.is_editable = [](CP*) CEF_CALLBACK -> int { return 1; };
  c.is_spell_check_enabled = [](CP*) CEF_CALLBACK -> int { return 1; };
  c.get_edit_state_flags = [](CP*) CEF_CALLBACK {
    return static_cast<cef_context_menu_edit_state_flags_t>(CM_EDITFLAG_CAN_COPY);
  };
  c.is_custom_menu = [](CP*) CEF_CALLBACK -> int { return 0; };
  c.is_pepper_menu = [](CP*) CEF_CALLBACK -> int { return 0; };
  return &c;
}

PEER_EXPORT void CEF_CALLBACK peer_describe_menu_params(cef_context_menu_params_t* p) {
  cef_string_list_t suggestions = cef_string_list_alloc();
  Log("xy=" + Num(p->get_xcoord(p)) + "," + Num(p->get_ycoord(p)) +
      " type_flags=" + Num(p->get_type_flags(p)) +
      " link=" + Utf8(TakeUserFree(p->get_link_url(p))) +
      " selection=" + Utf8(TakeUserFree(p->get_selection_text(p))) +
      " media=" + Num(p->get_media_type(p)) + " editable=" + Num(p->is_editable(p)) +
      " edit_flags=" + Num(p->get_edit_state_flags(p)) +
      " suggestions=" + Num(p->get_dictionary_suggestions(p, suggestions)) + "/" +
      Num(cef_string_list_size(suggestions)));
  cef_string_list_free(suggestions);
  Drop(p);
}

PEER_EXPORT cef_run_context_menu_callback_t* CEF_CALLBACK peer_new_run_menu_callback() {
  RunCallback* r = new RunCallback();
  r->face.c.cont = [](cef_run_context_menu_callback_t*, int id, cef_event_flags_t flags)
                       CEF_CALLBACK {
    Log("run_menu_callback cont id=" + Num(id) + " flags=" + Num(flags));
  };
  r->face.c.cancel = [](cef_run_context_menu_callback_t*) CEF_CALLBACK {
    Log("run_menu_callback cancel");
  };
  return &r->face.c;
}
