// Context-menu models, parameters and callbacks across the C interface. All three are the
// library's (library-implemented: our structures in front of them fill every member).
//
// Against this build:
// - CefMenuModel::IsSubMenu: this build has no such member; it answers false. The C++ API
//   reaches no sub-menus (it has no GetSubMenu), so every model it sees is a top-level menu.
// - Our menu model's members that the C++ API lacks answer neutrally: add_sub_menu,
//   insert_sub_menu_at, get_sub_menu and get_sub_menu_at null; insert_check_item_at,
//   insert_radio_item_at, set_group_id, set_group_id_at and the accelerator members 0
//   (refused; get_accelerator leaves its outputs at 0); get_group_id and get_group_id_at -1
//   (no group).
// - Our context-menu parameters add no dictionary suggestions (get_dictionary_suggestions
//   answers 0).
// - Missing members answer as for an invalid index or command: -1 for GetIndexOf and
//   GetCommandIdAt, MENUITEMTYPE_NONE for the types, false and empty otherwise.
#pragma once

#include "binding/translate.h"
#include "capi/menu.h"
#include "capi/client.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_menu_model.h"

namespace cefbind {

class CefMenuModelCppToC : public CppToC<CefMenuModelCppToC, CefMenuModel, cef_menu_model_t> {
 public:
  static void Fill(cef_menu_model_t* s);
};

class CefMenuModelCToCpp : public CToCpp<CefMenuModelCToCpp, CefMenuModel, cef_menu_model_t> {
 public:
  bool IsSubMenu() override;
  bool Clear() override;
  int GetCount() override;
  bool AddSeparator() override;
  bool AddItem(int command_id, const CefString& label) override;
  bool AddCheckItem(int command_id, const CefString& label) override;
  bool AddRadioItem(int command_id, const CefString& label, int group_id) override;
  bool InsertSeparatorAt(int index) override;
  bool InsertItemAt(int index, int command_id, const CefString& label) override;
  bool Remove(int command_id) override;
  bool RemoveAt(int index) override;
  int GetIndexOf(int command_id) override;
  int GetCommandIdAt(int index) override;
  bool SetCommandIdAt(int index, int command_id) override;
  CefString GetLabel(int command_id) override;
  CefString GetLabelAt(int index) override;
  bool SetLabel(int command_id, const CefString& label) override;
  bool SetLabelAt(int index, const CefString& label) override;
  MenuItemType GetType(int command_id) override;
  MenuItemType GetTypeAt(int index) override;
  bool IsVisible(int command_id) override;
  bool IsVisibleAt(int index) override;
  bool SetVisible(int command_id, bool visible) override;
  bool SetVisibleAt(int index, bool visible) override;
  bool IsEnabled(int command_id) override;
  bool IsEnabledAt(int index) override;
  bool SetEnabled(int command_id, bool enabled) override;
  bool SetEnabledAt(int index, bool enabled) override;
  bool IsChecked(int command_id) override;
  bool IsCheckedAt(int index) override;
  bool SetChecked(int command_id, bool checked) override;
  bool SetCheckedAt(int index, bool checked) override;
};

template <>
struct Traits<CefMenuModel> {
  using CStruct = cef_menu_model_t;
  using CppToCType = CefMenuModelCppToC;
  using CToCppType = CefMenuModelCToCpp;
};

class CefContextMenuParamsCppToC : public CppToC<CefContextMenuParamsCppToC, CefContextMenuParams, cef_context_menu_params_t> {
 public:
  static void Fill(cef_context_menu_params_t* s);
};

class CefContextMenuParamsCToCpp : public CToCpp<CefContextMenuParamsCToCpp, CefContextMenuParams, cef_context_menu_params_t> {
 public:
  int GetXCoord() override;
  int GetYCoord() override;
  TypeFlags GetTypeFlags() override;
  CefString GetLinkUrl() override;
  CefString GetUnfilteredLinkUrl() override;
  CefString GetSourceUrl() override;
  bool HasImageContents() override;
  CefString GetPageUrl() override;
  CefString GetFrameUrl() override;
  CefString GetFrameCharset() override;
  MediaType GetMediaType() override;
  MediaStateFlags GetMediaStateFlags() override;
  CefString GetSelectionText() override;
  CefString GetMisspelledWord() override;
  bool IsEditable() override;
  bool IsSpellCheckEnabled() override;
  EditStateFlags GetEditStateFlags() override;
  bool IsCustomMenu() override;
  bool IsPepperMenu() override;
};

template <>
struct Traits<CefContextMenuParams> {
  using CStruct = cef_context_menu_params_t;
  using CppToCType = CefContextMenuParamsCppToC;
  using CToCppType = CefContextMenuParamsCToCpp;
};

class CefRunContextMenuCallbackCppToC : public CppToC<CefRunContextMenuCallbackCppToC, CefRunContextMenuCallback, cef_run_context_menu_callback_t> {
 public:
  static void Fill(cef_run_context_menu_callback_t* s);
};

class CefRunContextMenuCallbackCToCpp : public CToCpp<CefRunContextMenuCallbackCToCpp, CefRunContextMenuCallback, cef_run_context_menu_callback_t> {
 public:
  void Continue(int command_id, EventFlags event_flags) override;
  void Cancel() override;
};

template <>
struct Traits<CefRunContextMenuCallback> {
  using CStruct = cef_run_context_menu_callback_t;
  using CppToCType = CefRunContextMenuCallbackCppToC;
  using CToCppType = CefRunContextMenuCallbackCToCpp;
};

}  // namespace cefbind
