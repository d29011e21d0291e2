#include "binding/menu.h"

#include "binding/library.h"
#include "binding/strings.h"

namespace cefbind {

// ---- CefMenuModel, ours.
namespace {
using M = cef_menu_model_t;
CefMenuModel* Mm(M* self) { return CefMenuModelCppToC::Get(self); }

int CEF_CALLBACK MmClear(M* self) { return Mm(self)->Clear(); }
int CEF_CALLBACK MmGetCount(M* self) { return Mm(self)->GetCount(); }
int CEF_CALLBACK MmAddSeparator(M* self) { return Mm(self)->AddSeparator(); }
int CEF_CALLBACK MmAddItem(M* self, int command_id, const cef_string_t* label) {
  return Mm(self)->AddItem(command_id, CefString(label));
}
int CEF_CALLBACK MmAddCheckItem(M* self, int command_id, const cef_string_t* label) {
  return Mm(self)->AddCheckItem(command_id, CefString(label));
}
int CEF_CALLBACK MmAddRadioItem(M* self, int command_id, const cef_string_t* label,
                                int group_id) {
  return Mm(self)->AddRadioItem(command_id, CefString(label), group_id);
}
M* CEF_CALLBACK MmAddSubMenu(M*, int, const cef_string_t*) { return nullptr; }
int CEF_CALLBACK MmInsertSeparatorAt(M* self, int index) {
  return Mm(self)->InsertSeparatorAt(index);
}
int CEF_CALLBACK MmInsertItemAt(M* self, int index, int command_id, const cef_string_t* label) {
  return Mm(self)->InsertItemAt(index, command_id, CefString(label));
}
int CEF_CALLBACK MmInsertCheckItemAt(M*, int, int, const cef_string_t*) { return 0; }
int CEF_CALLBACK MmInsertRadioItemAt(M*, int, int, const cef_string_t*, int) { return 0; }
M* CEF_CALLBACK MmInsertSubMenuAt(M*, int, int, const cef_string_t*) { return nullptr; }
int CEF_CALLBACK MmRemove(M* self, int command_id) { return Mm(self)->Remove(command_id); }
int CEF_CALLBACK MmRemoveAt(M* self, int index) { return Mm(self)->RemoveAt(index); }
int CEF_CALLBACK MmGetIndexOf(M* self, int command_id) { return Mm(self)->GetIndexOf(command_id); }
int CEF_CALLBACK MmGetCommandIdAt(M* self, int index) { return Mm(self)->GetCommandIdAt(index); }
int CEF_CALLBACK MmSetCommandIdAt(M* self, int index, int command_id) {
  return Mm(self)->SetCommandIdAt(index, command_id);
}
cef_string_userfree_t CEF_CALLBACK MmGetLabel(M* self, int command_id) {
  return ToUserFree(Mm(self)->GetLabel(command_id));
}
cef_string_userfree_t CEF_CALLBACK MmGetLabelAt(M* self, int index) {
  return ToUserFree(Mm(self)->GetLabelAt(index));
}
int CEF_CALLBACK MmSetLabel(M* self, int command_id, const cef_string_t* label) {
  return Mm(self)->SetLabel(command_id, CefString(label));
}
int CEF_CALLBACK MmSetLabelAt(M* self, int index, const cef_string_t* label) {
  return Mm(self)->SetLabelAt(index, CefString(label));
}
cef_menu_item_type_t CEF_CALLBACK MmGetType(M* self, int command_id) {
  return Mm(self)->GetType(command_id);
}
cef_menu_item_type_t CEF_CALLBACK MmGetTypeAt(M* self, int index) {
  return Mm(self)->GetTypeAt(index);
}
int CEF_CALLBACK MmGetGroupId(M*, int) { return -1; }
int CEF_CALLBACK MmSetGroupId(M*, int, int) { return 0; }
M* CEF_CALLBACK MmGetSubMenu(M*, int) { return nullptr; }
int CEF_CALLBACK MmIsVisible(M* self, int command_id) { return Mm(self)->IsVisible(command_id); }
int CEF_CALLBACK MmIsVisibleAt(M* self, int index) { return Mm(self)->IsVisibleAt(index); }
int CEF_CALLBACK MmSetVisible(M* self, int command_id, int visible) {
  return Mm(self)->SetVisible(command_id, visible != 0);
}
int CEF_CALLBACK MmSetVisibleAt(M* self, int index, int visible) {
  return Mm(self)->SetVisibleAt(index, visible != 0);
}
int CEF_CALLBACK MmIsEnabled(M* self, int command_id) { return Mm(self)->IsEnabled(command_id); }
int CEF_CALLBACK MmIsEnabledAt(M* self, int index) { return Mm(self)->IsEnabledAt(index); }
int CEF_CALLBACK MmSetEnabled(M* self, int command_id, int enabled) {
  return Mm(self)->SetEnabled(command_id, enabled != 0);
}
int CEF_CALLBACK MmSetEnabledAt(M* self, int index, int enabled) {
  return Mm(self)->SetEnabledAt(index, enabled != 0);
}
int CEF_CALLBACK MmIsChecked(M* self, int command_id) { return Mm(self)->IsChecked(command_id); }
int CEF_CALLBACK MmIsCheckedAt(M* self, int index) { return Mm(self)->IsCheckedAt(index); }
int CEF_CALLBACK MmSetChecked(M* self, int command_id, int checked) {
  return Mm(self)->SetChecked(command_id, checked != 0);
}
int CEF_CALLBACK MmSetCheckedAt(M* self, int index, int checked) {
  return Mm(self)->SetCheckedAt(index, checked != 0);
}
int CEF_CALLBACK MmHasAccelerator(M*, int) { return 0; }
int CEF_CALLBACK MmSetAccelerator(M*, int, int, int, int, int) { return 0; }
int CEF_CALLBACK MmRemoveAccelerator(M*, int) { return 0; }
int CEF_CALLBACK MmGetAccelerator(M*, int, int* key_code, int* shift_pressed, int* ctrl_pressed,
                                  int* alt_pressed) {
  for (int* out : {key_code, shift_pressed, ctrl_pressed, alt_pressed}) {
    if (out != nullptr) *out = 0;
  }
  return 0;
}
}  // namespace

void CefMenuModelCppToC::Fill(M* s) {
  s->clear = &MmClear;
  s->get_count = &MmGetCount;
  s->add_separator = &MmAddSeparator;
  s->add_item = &MmAddItem;
  s->add_check_item = &MmAddCheckItem;
  s->add_radio_item = &MmAddRadioItem;
  s->add_sub_menu = &MmAddSubMenu;
  s->insert_separator_at = &MmInsertSeparatorAt;
  s->insert_item_at = &MmInsertItemAt;
  s->insert_check_item_at = &MmInsertCheckItemAt;
  s->insert_radio_item_at = &MmInsertRadioItemAt;
  s->insert_sub_menu_at = &MmInsertSubMenuAt;
  s->remove = &MmRemove;
  s->remove_at = &MmRemoveAt;
  s->get_index_of = &MmGetIndexOf;
  s->get_command_id_at = &MmGetCommandIdAt;
  s->set_command_id_at = &MmSetCommandIdAt;
  s->get_label = &MmGetLabel;
  s->get_label_at = &MmGetLabelAt;
  s->set_label = &MmSetLabel;
  s->set_label_at = &MmSetLabelAt;
  s->get_type = &MmGetType;
  s->get_type_at = &MmGetTypeAt;
  s->get_group_id = &MmGetGroupId;
  s->get_group_id_at = &MmGetGroupId;
  s->set_group_id = &MmSetGroupId;
  s->set_group_id_at = &MmSetGroupId;
  s->get_sub_menu = &MmGetSubMenu;
  s->get_sub_menu_at = &MmGetSubMenu;
  s->is_visible = &MmIsVisible;
  s->is_visible_at = &MmIsVisibleAt;
  s->set_visible = &MmSetVisible;
  s->set_visible_at = &MmSetVisibleAt;
  s->is_enabled = &MmIsEnabled;
  s->is_enabled_at = &MmIsEnabledAt;
  s->set_enabled = &MmSetEnabled;
  s->set_enabled_at = &MmSetEnabledAt;
  s->is_checked = &MmIsChecked;
  s->is_checked_at = &MmIsCheckedAt;
  s->set_checked = &MmSetChecked;
  s->set_checked_at = &MmSetCheckedAt;
  s->has_accelerator = &MmHasAccelerator;
  s->has_accelerator_at = &MmHasAccelerator;
  s->set_accelerator = &MmSetAccelerator;
  s->set_accelerator_at = &MmSetAccelerator;
  s->remove_accelerator = &MmRemoveAccelerator;
  s->remove_accelerator_at = &MmRemoveAccelerator;
  s->get_accelerator = &MmGetAccelerator;
  s->get_accelerator_at = &MmGetAccelerator;
}

// ---- CefMenuModel, theirs.
bool CefMenuModelCToCpp::IsSubMenu() { return false; }
bool CefMenuModelCToCpp::Clear() { return CEFBIND_CALL(clear, 0) != 0; }
int CefMenuModelCToCpp::GetCount() { return CEFBIND_CALL(get_count, 0); }
bool CefMenuModelCToCpp::AddSeparator() { return CEFBIND_CALL(add_separator, 0) != 0; }
bool CefMenuModelCToCpp::AddItem(int command_id, const CefString& label) {
  return CEFBIND_CALL(add_item, 0, command_id, label.GetStruct()) != 0;
}
bool CefMenuModelCToCpp::AddCheckItem(int command_id, const CefString& label) {
  return CEFBIND_CALL(add_check_item, 0, command_id, label.GetStruct()) != 0;
}
bool CefMenuModelCToCpp::AddRadioItem(int command_id, const CefString& label, int group_id) {
  return CEFBIND_CALL(add_radio_item, 0, command_id, label.GetStruct(), group_id) != 0;
}
bool CefMenuModelCToCpp::InsertSeparatorAt(int index) {
  return CEFBIND_CALL(insert_separator_at, 0, index) != 0;
}
bool CefMenuModelCToCpp::InsertItemAt(int index, int command_id, const CefString& label) {
  return CEFBIND_CALL(insert_item_at, 0, index, command_id, label.GetStruct()) != 0;
}
bool CefMenuModelCToCpp::Remove(int command_id) { return CEFBIND_CALL(remove, 0, command_id) != 0; }
bool CefMenuModelCToCpp::RemoveAt(int index) { return CEFBIND_CALL(remove_at, 0, index) != 0; }
int CefMenuModelCToCpp::GetIndexOf(int command_id) {
  return CEFBIND_CALL(get_index_of, -1, command_id);
}
int CefMenuModelCToCpp::GetCommandIdAt(int index) {
  return CEFBIND_CALL(get_command_id_at, -1, index);
}
bool CefMenuModelCToCpp::SetCommandIdAt(int index, int command_id) {
  return CEFBIND_CALL(set_command_id_at, 0, index, command_id) != 0;
}
CefString CefMenuModelCToCpp::GetLabel(int command_id) {
  return TakeUserFree(CEFBIND_CALL(get_label, nullptr, command_id));
}
CefString CefMenuModelCToCpp::GetLabelAt(int index) {
  return TakeUserFree(CEFBIND_CALL(get_label_at, nullptr, index));
}
bool CefMenuModelCToCpp::SetLabel(int command_id, const CefString& label) {
  return CEFBIND_CALL(set_label, 0, command_id, label.GetStruct()) != 0;
}
bool CefMenuModelCToCpp::SetLabelAt(int index, const CefString& label) {
  return CEFBIND_CALL(set_label_at, 0, index, label.GetStruct()) != 0;
}
CefMenuModel::MenuItemType CefMenuModelCToCpp::GetType(int command_id) {
  return CEFBIND_CALL(get_type, MENUITEMTYPE_NONE, command_id);
}
CefMenuModel::MenuItemType CefMenuModelCToCpp::GetTypeAt(int index) {
  return CEFBIND_CALL(get_type_at, MENUITEMTYPE_NONE, index);
}
bool CefMenuModelCToCpp::IsVisible(int command_id) {
  return CEFBIND_CALL(is_visible, 0, command_id) != 0;
}
bool CefMenuModelCToCpp::IsVisibleAt(int index) { return CEFBIND_CALL(is_visible_at, 0, index) != 0; }
bool CefMenuModelCToCpp::SetVisible(int command_id, bool visible) {
  return CEFBIND_CALL(set_visible, 0, command_id, visible ? 1 : 0) != 0;
}
bool CefMenuModelCToCpp::SetVisibleAt(int index, bool visible) {
  return CEFBIND_CALL(set_visible_at, 0, index, visible ? 1 : 0) != 0;
}
bool CefMenuModelCToCpp::IsEnabled(int command_id) {
  return CEFBIND_CALL(is_enabled, 0, command_id) != 0;
}
bool CefMenuModelCToCpp::IsEnabledAt(int index) { return CEFBIND_CALL(is_enabled_at, 0, index) != 0; }
bool CefMenuModelCToCpp::SetEnabled(int command_id, bool enabled) {
  return CEFBIND_CALL(set_enabled, 0, command_id, enabled ? 1 : 0) != 0;
}
bool CefMenuModelCToCpp::SetEnabledAt(int index, bool enabled) {
  return CEFBIND_CALL(set_enabled_at, 0, index, enabled ? 1 : 0) != 0;
}
bool CefMenuModelCToCpp::IsChecked(int command_id) {
  return CEFBIND_CALL(is_checked, 0, command_id) != 0;
}
bool CefMenuModelCToCpp::IsCheckedAt(int index) { return CEFBIND_CALL(is_checked_at, 0, index) != 0; }
bool CefMenuModelCToCpp::SetChecked(int command_id, bool checked) {
  return CEFBIND_CALL(set_checked, 0, command_id, checked ? 1 : 0) != 0;
}
bool CefMenuModelCToCpp::SetCheckedAt(int index, bool checked) {
  return CEFBIND_CALL(set_checked_at, 0, index, checked ? 1 : 0) != 0;
}

// ---- CefContextMenuParams, ours.
namespace {
using C = cef_context_menu_params_t;
CefContextMenuParams* Cp(C* self) { return CefContextMenuParamsCppToC::Get(self); }

int CEF_CALLBACK CpGetXCoord(C* self) { return Cp(self)->GetXCoord(); }
int CEF_CALLBACK CpGetYCoord(C* self) { return Cp(self)->GetYCoord(); }
cef_context_menu_type_flags_t CEF_CALLBACK CpGetTypeFlags(C* self) {
  return Cp(self)->GetTypeFlags();
}
cef_string_userfree_t CEF_CALLBACK CpGetLinkUrl(C* self) {
  return ToUserFree(Cp(self)->GetLinkUrl());
}
cef_string_userfree_t CEF_CALLBACK CpGetUnfilteredLinkUrl(C* self) {
  return ToUserFree(Cp(self)->GetUnfilteredLinkUrl());
}
cef_string_userfree_t CEF_CALLBACK CpGetSourceUrl(C* self) {
  return ToUserFree(Cp(self)->GetSourceUrl());
}
int CEF_CALLBACK CpHasImageContents(C* self) { return Cp(self)->HasImageContents(); }
cef_string_userfree_t CEF_CALLBACK CpGetPageUrl(C* self) {
  return ToUserFree(Cp(self)->GetPageUrl());
}
cef_string_userfree_t CEF_CALLBACK CpGetFrameUrl(C* self) {
  return ToUserFree(Cp(self)->GetFrameUrl());
}
cef_string_userfree_t CEF_CALLBACK CpGetFrameCharset(C* self) {
  return ToUserFree(Cp(self)->GetFrameCharset());
}
cef_context_menu_media_type_t CEF_CALLBACK CpGetMediaType(C* self) {
  return Cp(self)->GetMediaType();
}
cef_context_menu_media_state_flags_t CEF_CALLBACK CpGetMediaStateFlags(C* self) {
  return Cp(self)->GetMediaStateFlags();
}
cef_string_userfree_t CEF_CALLBACK CpGetSelectionText(C* self) {
  return ToUserFree(Cp(self)->GetSelectionText());
}
cef_string_userfree_t CEF_CALLBACK CpGetMisspelledWord(C* self) {
  return ToUserFree(Cp(self)->GetMisspelledWord());
}
int CEF_CALLBACK CpGetDictionarySuggestions(C*, cef_string_list_t) { return 0; }
int CEF_CALLBACK CpIsEditable(C* self) { return Cp(self)->IsEditable(); }
int CEF_CALLBACK CpIsSpellCheckEnabled(C* self) { return Cp(self)->IsSpellCheckEnabled(); }
cef_context_menu_edit_state_flags_t CEF_CALLBACK CpGetEditStateFlags(C* self) {
  return Cp(self)->GetEditStateFlags();
}
int CEF_CALLBACK CpIsCustomMenu(C* self) { return Cp(self)->IsCustomMenu(); }
int CEF_CALLBACK CpIsPepperMenu(C* self) { return Cp(self)->IsPepperMenu(); }
}  // namespace

void CefContextMenuParamsCppToC::Fill(C* s) {
  s->get_xcoord = &CpGetXCoord;
  s->get_ycoord = &CpGetYCoord;
  s->get_type_flags = &CpGetTypeFlags;
  s->get_link_url = &CpGetLinkUrl;
  s->get_unfiltered_link_url = &CpGetUnfilteredLinkUrl;
  s->get_source_url = &CpGetSourceUrl;
  s->has_image_contents = &CpHasImageContents;
  s->get_page_url = &CpGetPageUrl;
  s->get_frame_url = &CpGetFrameUrl;
  s->get_frame_charset = &CpGetFrameCharset;
  s->get_media_type = &CpGetMediaType;
  s->get_media_state_flags = &CpGetMediaStateFlags;
  s->get_selection_text = &CpGetSelectionText;
  s->get_misspelled_word = &CpGetMisspelledWord;
  s->get_dictionary_suggestions = &CpGetDictionarySuggestions;
  s->is_editable = &CpIsEditable;
  s->is_spell_check_enabled = &CpIsSpellCheckEnabled;
  s->get_edit_state_flags = &CpGetEditStateFlags;
  s->is_custom_menu = &CpIsCustomMenu;
  s->is_pepper_menu = &CpIsPepperMenu;
}

// ---- CefContextMenuParams, theirs.
int CefContextMenuParamsCToCpp::GetXCoord() { return CEFBIND_CALL(get_xcoord, 0); }
int CefContextMenuParamsCToCpp::GetYCoord() { return CEFBIND_CALL(get_ycoord, 0); }
CefContextMenuParams::TypeFlags CefContextMenuParamsCToCpp::GetTypeFlags() {
  return CEFBIND_CALL(get_type_flags, CM_TYPEFLAG_NONE);
}
CefString CefContextMenuParamsCToCpp::GetLinkUrl() {
  return TakeUserFree(CEFBIND_CALL(get_link_url, nullptr));
}
CefString CefContextMenuParamsCToCpp::GetUnfilteredLinkUrl() {
  return TakeUserFree(CEFBIND_CALL(get_unfiltered_link_url, nullptr));
}
CefString CefContextMenuParamsCToCpp::GetSourceUrl() {
  return TakeUserFree(CEFBIND_CALL(get_source_url, nullptr));
}
bool CefContextMenuParamsCToCpp::HasImageContents() {
  return CEFBIND_CALL(has_image_contents, 0) != 0;
}
CefString CefContextMenuParamsCToCpp::GetPageUrl() {
  return TakeUserFree(CEFBIND_CALL(get_page_url, nullptr));
}
CefString CefContextMenuParamsCToCpp::GetFrameUrl() {
  return TakeUserFree(CEFBIND_CALL(get_frame_url, nullptr));
}
CefString CefContextMenuParamsCToCpp::GetFrameCharset() {
  return TakeUserFree(CEFBIND_CALL(get_frame_charset, nullptr));
}
CefContextMenuParams::MediaType CefContextMenuParamsCToCpp::GetMediaType() {
  return CEFBIND_CALL(get_media_type, CM_MEDIATYPE_NONE);
}
CefContextMenuParams::MediaStateFlags CefContextMenuParamsCToCpp::GetMediaStateFlags() {
  return CEFBIND_CALL(get_media_state_flags, CM_MEDIAFLAG_NONE);
}
CefString CefContextMenuParamsCToCpp::GetSelectionText() {
  return TakeUserFree(CEFBIND_CALL(get_selection_text, nullptr));
}
CefString CefContextMenuParamsCToCpp::GetMisspelledWord() {
  return TakeUserFree(CEFBIND_CALL(get_misspelled_word, nullptr));
}
bool CefContextMenuParamsCToCpp::IsEditable() { return CEFBIND_CALL(is_editable, 0) != 0; }
bool CefContextMenuParamsCToCpp::IsSpellCheckEnabled() {
  return CEFBIND_CALL(is_spell_check_enabled, 0) != 0;
}
CefContextMenuParams::EditStateFlags CefContextMenuParamsCToCpp::GetEditStateFlags() {
  return CEFBIND_CALL(get_edit_state_flags, CM_EDITFLAG_NONE);
}
bool CefContextMenuParamsCToCpp::IsCustomMenu() { return CEFBIND_CALL(is_custom_menu, 0) != 0; }
bool CefContextMenuParamsCToCpp::IsPepperMenu() { return CEFBIND_CALL(is_pepper_menu, 0) != 0; }

// ---- CefRunContextMenuCallback, ours and theirs.
namespace {
void CEF_CALLBACK RmCont(cef_run_context_menu_callback_t* self, int command_id,
                         cef_event_flags_t event_flags) {
  CefRunContextMenuCallbackCppToC::Get(self)->Continue(command_id, event_flags);
}
void CEF_CALLBACK RmCancel(cef_run_context_menu_callback_t* self) {
  CefRunContextMenuCallbackCppToC::Get(self)->Cancel();
}
}  // namespace

void CefRunContextMenuCallbackCppToC::Fill(cef_run_context_menu_callback_t* s) {
  s->cont = &RmCont;
  s->cancel = &RmCancel;
}

void CefRunContextMenuCallbackCToCpp::Continue(int command_id, EventFlags event_flags) {
  CEFBIND_CALL(cont, (void)0, command_id, event_flags);
}
void CefRunContextMenuCallbackCToCpp::Cancel() { CEFBIND_CALL(cancel, (void)0); }

}  // namespace cefbind
