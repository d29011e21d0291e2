// Context menus across the C interface, against the peer's (peer_menu.cpp): a model of theirs
// filled through the C++ API and read by C code, a model of ours filled by C code, the menu
// parameters both ways, the run-menu callback, and missing members.
#include <cstddef>

#include "binding/menu.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

using MenuTest = LibBound;

std::string Type(cef_menu_item_type_t t) { return N(t); }

// The asserts trace one list. The four adds give 100, separator, 200, 300. Inserting 50 at index 0
// moves each of them up by one, and the separator at 5 goes in at the end, since the count is then
// 5. RemoveAt(5) takes that last one out again, which leaves five items with 300 at index 4.
TEST_F(MenuTest, TheirModelFilledThroughTheApiIsReadByTheirCCode) {
  CefRefPtr<CefMenuModel> model = cefbind::ToCpp<CefMenuModel>(PeerFn<PeerNewMenuFn>("peer_new_menu")());
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->IsSubMenu());
  EXPECT_TRUE(model->AddItem(100, L"Zur\u00FCck"));
  EXPECT_TRUE(model->AddSeparator());
  EXPECT_TRUE(model->AddCheckItem(200, "Fett"));
  EXPECT_TRUE(model->SetChecked(200, true));
  EXPECT_TRUE(model->AddRadioItem(300, L"Gro\u00DF", 7));
  EXPECT_TRUE(model->InsertItemAt(0, 50, "Erste"));
  EXPECT_TRUE(model->InsertSeparatorAt(5));
  EXPECT_TRUE(model->SetEnabled(300, false));
  EXPECT_TRUE(model->SetVisibleAt(0, false));
  EXPECT_TRUE(model->SetLabel(100, L"Zur\u00FCck \u4E2D"));
  // Renames the item hidden just above from 50 to 51. IsVisible(51) further down must therefore
  // find the same item, still hidden, under its new id.
  EXPECT_TRUE(model->SetCommandIdAt(0, 51));
  // An unknown id is refused and the model stays as it was, which the count of 5 below confirms.
  EXPECT_FALSE(model->Remove(999));
  EXPECT_TRUE(model->RemoveAt(5));
  EXPECT_EQ(model->GetCount(), 5);
  EXPECT_EQ(model->GetIndexOf(300), 4);
  // The lookups that miss answer -1: here an id that is in no item, next an index past the end.
  EXPECT_EQ(model->GetIndexOf(999), -1);
  EXPECT_EQ(model->GetCommandIdAt(99), -1);
  // The separator was added at index 1 and stands at 2 because of the insertion at 0.
  EXPECT_EQ(model->GetTypeAt(2), MENUITEMTYPE_SEPARATOR);
  EXPECT_EQ(model->GetType(200), MENUITEMTYPE_CHECK);
  EXPECT_EQ(model->GetLabel(100).ToWString(), L"Zur\u00FCck \u4E2D");
  EXPECT_EQ(model->GetLabelAt(0).ToWString(), L"Erste");
  EXPECT_TRUE(model->IsChecked(200));
  EXPECT_FALSE(model->IsEnabledAt(4));
  EXPECT_FALSE(model->IsVisible(51));

  // The model goes back to the side that made it, so the C code reads what the C++ calls left
  // there. PeerLog empties the log as it reads, and the lines compared below come from this one
  // call.
  PeerFn<PeerDescribeMenuFn>("peer_describe_menu")(cefbind::ToC(model));
  const std::string cmd = Type(MENUITEMTYPE_COMMAND);
  EXPECT_EQ(PeerLog(),
            (std::vector<std::string>{
                "count=5",
                "0: id=51 type=" + cmd + " label=Erste visible=0 enabled=1 checked=0 index_of=0 "
                "label_by_id=Erste",
                "1: id=100 type=" + cmd + " label=Zur\u00FCck \u4E2D visible=1 enabled=1 "
                "checked=0 index_of=1 label_by_id=Zur\u00FCck \u4E2D",
                "2: id=-1 type=" + Type(MENUITEMTYPE_SEPARATOR) + " label= visible=1 enabled=1 "
                "checked=0",
                "3: id=200 type=" + Type(MENUITEMTYPE_CHECK) + " label=Fett visible=1 enabled=1 "
                "checked=1 index_of=3 label_by_id=Fett",
                "4: id=300 type=" + Type(MENUITEMTYPE_RADIO) + " label=Gro\u00DF visible=1 "
                "enabled=0 checked=0 index_of=4 label_by_id=Gro\u00DF"}));
  // Cleared only after the description was compared, which needs the five items.
  EXPECT_TRUE(model->Clear());
  EXPECT_EQ(model->GetCount(), 0);
}

// The C code calls the members of the structure made for a C++ object, and the log holds what each
// call answered. A member with no C++ counterpart has to answer 0, null or -1 and leave the model
// alone, so the items checked afterwards come from the other calls.
TEST_F(MenuTest, OurModelIsFilledByTheirCCodeAndAnswersNeutrallyWhereTheApiHasNothing) {
  CefRefPtr<FakeMenuModel> model(new FakeMenuModel());
  // Gives the peer's clear something to remove. If clear did not reach the fake, this item would
  // still be there and the count below would be 6.
  model->AddItem(1, "stale");
  // The temporary CefRefPtr holds a reference of its own for the crossing, while `model` keeps the
  // test's.
  PeerFn<PeerFillMenuFn>("peer_fill_menu")(cefbind::ToC(CefRefPtr<CefMenuModel>(model.get())));
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "clear=1", "add_item=1", "add_separator=1", "add_check_item=1",
                           "set_checked=1", "add_radio_item=1", "insert_item_at=1",
                           "set_label_at=1", "set_enabled=1", "remove=0",
                           // The members the C++ API lacks.
                           "add_sub_menu=null", "insert_check_item_at=0",
                           "insert_radio_item_at=0", "insert_sub_menu_at=null",
                           "get_group_id=-1 get_group_id_at=-1", "set_group_id=0",
                           "get_sub_menu=null get_sub_menu_at=null",
                           "has_accelerator=0 set_accelerator=0 remove_accelerator=0",
                           "get_accelerator=0 outputs=0,0,0,0"}));
  // Stops the test on a wrong count, because the loop below uses the model's index on `expected`,
  // which has five rows.
  ASSERT_EQ(model->items.size(), 5u);
  struct Expected {
    int id;
    std::wstring label;
    cef_menu_item_type_t type;
    bool enabled, checked;
  };
  // Rows are in menu order. The new label of 100, the check on 200 and the disabled 300 show that
  // set_label_at, set_checked and set_enabled reached the C++ object and did not merely answer 1.
  const Expected expected[] = {
      {50, L"Erste", MENUITEMTYPE_COMMAND, true, false},
      {100, L"Umbenannt \u00E9", MENUITEMTYPE_COMMAND, true, false},
      {-1, L"", MENUITEMTYPE_SEPARATOR, true, false},
      {200, L"Fett", MENUITEMTYPE_CHECK, true, true},
      {300, L"Speichern \u4E2D", MENUITEMTYPE_RADIO, false, false},
  };
  for (size_t i = 0; i < model->items.size(); ++i) {
    // Adds the index to a failure message, since the same five checks run for every item.
    SCOPED_TRACE(i);
    EXPECT_EQ(model->items[i].id, expected[i].id);
    EXPECT_EQ(model->items[i].label, expected[i].label);
    EXPECT_EQ(model->items[i].type, expected[i].type);
    EXPECT_EQ(model->items[i].enabled, expected[i].enabled);
    EXPECT_EQ(model->items[i].checked, expected[i].checked);
  }
  // And read back by the same C code that reads theirs.
  PeerFn<PeerDescribeMenuFn>("peer_describe_menu")(cefbind::ToC(CefRefPtr<CefMenuModel>(model.get())));
  // Kept in a variable because a second PeerLog() would find the log already empty.
  const std::vector<std::string> lines = PeerLog();
  // One count line and five item lines. Item 4 is therefore in lines[5], and the assert keeps that
  // access in range.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "4: id=300 type=" + Type(MENUITEMTYPE_RADIO) +
                          " label=Speichern \u4E2D visible=1 enabled=0 checked=0 index_of=4 "
                          "label_by_id=Speichern \u4E2D");
  // Only `model` still refers to the fake: what the peer and the binding held during both calls
  // has been given back.
  EXPECT_TRUE(model->HasOneRef());
}

// Two objects are compared. The first answers through all its members; the second has a size that
// ends early, so the binding must give a default instead of calling a member beyond it.
TEST_F(MenuTest, TheirParamsAnswerAndMembersPastTheSizeGiveTheDefaults) {
  CefRefPtr<CefContextMenuParams> params = cefbind::ToCpp<CefContextMenuParams>(
      PeerFn<PeerNewMenuParamsFn>("peer_new_menu_params")(0));
  EXPECT_EQ(params->GetXCoord(), 31);
  // A negative value shows that the coordinate keeps its sign on the way across.
  EXPECT_EQ(params->GetYCoord(), -4);
  EXPECT_EQ(params->GetTypeFlags(), CM_TYPEFLAG_PAGE | CM_TYPEFLAG_LINK);
  EXPECT_EQ(params->GetLinkUrl().ToWString(), L"http://link.test/\u00E4");
  EXPECT_EQ(params->GetUnfilteredLinkUrl().ToWString(), L"http://raw.test/");
  EXPECT_EQ(params->GetSourceUrl().ToWString(), L"");
  EXPECT_FALSE(params->HasImageContents());
  EXPECT_EQ(params->GetPageUrl().ToWString(), L"http://page.test/");
  EXPECT_EQ(params->GetFrameUrl().ToWString(), L"http://frame.test/");
  EXPECT_EQ(params->GetFrameCharset().ToWString(), L"utf-8");
  EXPECT_EQ(params->GetMediaType(), CM_MEDIATYPE_IMAGE);
  EXPECT_EQ(params->GetMediaStateFlags(), CM_MEDIAFLAG_CAN_SAVE);
  EXPECT_EQ(params->GetSelectionText().ToWString(), L"Auswahl \u4E2D\u6587");
  EXPECT_EQ(params->GetMisspelledWord().ToWString(), L"teh");
  EXPECT_TRUE(params->IsEditable());
  EXPECT_TRUE(params->IsSpellCheckEnabled());
  EXPECT_EQ(params->GetEditStateFlags(), CM_EDITFLAG_CAN_COPY);
  EXPECT_FALSE(params->IsCustomMenu());
  EXPECT_FALSE(params->IsPepperMenu());

  // The size ends exactly where get_media_type starts, so that member and those after it count as
  // missing. The last one still present is read first, to show that the cut is not too early.
  CefRefPtr<CefContextMenuParams> short_params = cefbind::ToCpp<CefContextMenuParams>(
      PeerFn<PeerNewMenuParamsFn>("peer_new_menu_params")(
          offsetof(cef_context_menu_params_t, get_media_type)));
  EXPECT_EQ(short_params->GetFrameCharset().ToWString(), L"utf-8");  // before the size
  // The defaults differ from what the complete object answered above: there the type was
  // CM_MEDIATYPE_IMAGE, the selection had text and the field was editable. A call that slipped
  // past the size check would show up here.
  EXPECT_EQ(short_params->GetMediaType(), CM_MEDIATYPE_NONE);
  EXPECT_EQ(short_params->GetMediaStateFlags(), CM_MEDIAFLAG_NONE);
  EXPECT_TRUE(short_params->GetSelectionText().empty());
  EXPECT_FALSE(short_params->IsEditable());
  EXPECT_EQ(short_params->GetEditStateFlags(), CM_EDITFLAG_NONE);
  // Checked while both objects are still alive, so the strings returned by the getters must have
  // been freed by the conversion itself.
  EXPECT_EQ(PeerLive("string"), 0);
}

// The C interface can ask for spelling suggestions and the log shows that none come back, as 0/0.
TEST_F(MenuTest, OurParamsAreReadByTheirCCodeWithNoSuggestions) {
  CefRefPtr<FakeMenuParams> params(new FakeMenuParams());
  PeerFn<PeerDescribeMenuParamsFn>("peer_describe_menu_params")(
      cefbind::ToC(CefRefPtr<CefContextMenuParams>(params.get())));
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "xy=5,6 type_flags=" + N(CM_TYPEFLAG_SELECTION) +
                           " link=http://ours.test/\u00DF selection=W\u00F6rter media=" +
                           N(CM_MEDIATYPE_NONE) + " editable=0 edit_flags=" +
                           N(CM_EDITFLAG_CAN_COPY) + " suggestions=0/0"});
  EXPECT_TRUE(params->HasOneRef());
}

TEST_F(MenuTest, RunMenuCallbacksContinueAndCancelBothWays) {
  // First direction: C++ calls go to a callback of the peer, and its log shows the id and flags as
  // they arrived.
  CefRefPtr<CefRunContextMenuCallback> theirs = cefbind::ToCpp<CefRunContextMenuCallback>(
      PeerFn<PeerNewRunMenuCallbackFn>("peer_new_run_menu_callback")());
  theirs->Continue(26501, EVENTFLAG_LEFT_MOUSE_BUTTON);
  theirs->Cancel();
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "run_menu_callback cont id=26501 flags=" + N(EVENTFLAG_LEFT_MOUSE_BUTTON),
                           "run_menu_callback cancel"}));

  CefRefPtr<FakeRunMenuCallback> ours(new FakeRunMenuCallback());
  // Other direction: the test plays the C caller. ToC hands it a structure with one reference,
  // which the test now owns.
  cef_run_context_menu_callback_t* s = cefbind::ToC(CefRefPtr<CefRunContextMenuCallback>(ours.get()));
  s->cont(s, 7, EVENTFLAG_SHIFT_DOWN);
  s->cancel(s);
  // Gives back the reference from ToC. Without it the structure would stay alive and keep `ours`
  // referenced, failing both HasOneRef below and the live counts in TearDown.
  s->base.release(&s->base);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Continue 7 " + N(EVENTFLAG_SHIFT_DOWN), "Cancel"}));
  EXPECT_TRUE(ours->HasOneRef());
}

}  // namespace
