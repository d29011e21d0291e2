// Drag data across the C interface, against the peer's (peer_drag.cpp): theirs read through the
// C++ API and cloned, ours read by C code, with the members the C++ API lacks answering
// neutrally.
#include "binding/drag.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

using DragTest = LibBound;

TEST_F(DragTest, TheirDragDataAnswersAndClonesIntoANewObjectOfTheirs) {
  CefRefPtr<CefDragData> data =
      cefbind::ToCpp<CefDragData>(PeerFn<PeerNewDragDataFn>("peer_new_drag_data")());
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->IsReadOnly());
  EXPECT_TRUE(data->IsLink());
  EXPECT_TRUE(data->IsFragment());
  EXPECT_FALSE(data->IsFile());
  EXPECT_EQ(data->GetLinkURL().ToWString(), L"http://drag.test/\u00F6");
  EXPECT_EQ(data->GetLinkTitle().ToWString(), L"Titel \u00D6");
  EXPECT_EQ(data->GetLinkMetadata().ToWString(), L"");
  EXPECT_EQ(data->GetFragmentText().ToWString(), L"Text \u4E2D");
  EXPECT_EQ(data->GetFragmentHtml().ToWString(), L"<b>Text \u4E2D</b>");
  EXPECT_EQ(data->GetFragmentBaseURL().ToWString(), L"http://base.test/");
  EXPECT_EQ(data->GetFileName().ToWString(), L"");
  CefRefPtr<CefDragData> copy = data->Clone();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), data.get());
  EXPECT_EQ(PeerLibLive("drag"), 2);
  EXPECT_EQ(copy->GetLinkURL().ToWString(), L"http://drag.test/\u00F6");
  EXPECT_EQ(PeerLive("string"), 0);
}

TEST_F(DragTest, OurDragDataIsReadByTheirCCodeAndIgnoresWhatTheApiCannotTake) {
  CefRefPtr<FakeDragData> data(new FakeDragData(L"http://ours.test/\u00E5"));
  PeerFn<PeerDescribeDragDataFn>("peer_describe_drag_data")(
      cefbind::ToC(CefRefPtr<CefDragData>(data.get())));
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "link=1 fragment=0 file=0 read_only=1 url=http://ours.test/\u00E5 "
                           "title=\u00DCber html=",
                           "get_file_contents=0 opaque alive=0 get_file_names=0/0 "
                           "url after set=http://ours.test/\u00E5",
                           "clone url=http://ours.test/\u00E5#copy"}));
  EXPECT_TRUE(data->HasOneRef());
}

}  // namespace
