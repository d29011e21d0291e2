// Downloads across the C interface, against the peer's (peer_download.cpp): an interrupted
// item of theirs, missing members, the two callbacks, and an item of ours read by C code.
#include <cstddef>

#include "binding/download.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

using DownloadTest = LibBound;

CefRefPtr<CefDownloadItem> PeerItem(size_t size = 0) {
  return cefbind::ToCpp<CefDownloadItem>(
      PeerFn<PeerNewDownloadItemFn>("peer_new_download_item")(size));
}

TEST_F(DownloadTest, AnInterruptedItemOfTheirsIsCanceledAndCarries64BitSizes) {
  CefRefPtr<CefDownloadItem> item = PeerItem();
  EXPECT_TRUE(item->IsValid());
  EXPECT_FALSE(item->IsInProgress());
  EXPECT_FALSE(item->IsComplete());
  EXPECT_TRUE(item->IsCanceled());  // this build's is_canceled covers interruptions
  EXPECT_EQ(item->GetCurrentSpeed(), 0);
  EXPECT_EQ(item->GetPercentComplete(), 42);
  EXPECT_EQ(item->GetTotalBytes(), 5000000000ll);
  EXPECT_EQ(item->GetReceivedBytes(), 2100000000ll);
  EXPECT_EQ(item->GetId(), 0xFFFFFFF0u);
  EXPECT_EQ(item->GetFullPath().ToWString(), L"C:\\Downloads\\B\u00E4r.pdf");
  EXPECT_EQ(item->GetURL().ToWString(), L"http://dl.test/b%C3%A4r.pdf");
  EXPECT_EQ(item->GetOriginalUrl().ToWString(), L"http://dl.test/orig");
  EXPECT_EQ(item->GetSuggestedFileName().ToWString(), L"B\u00E4r.pdf");
  EXPECT_EQ(item->GetContentDisposition().ToWString(), L"attachment; filename=\"b.pdf\"");
  EXPECT_EQ(item->GetMimeType().ToWString(), L"application/pdf");
  EXPECT_EQ(PeerLive("string"), 0);
}

TEST_F(DownloadTest, ItemMembersPastTheSizeGiveUnknownAndEmpty) {
  CefRefPtr<CefDownloadItem> item = PeerItem(offsetof(cef_download_item_t, get_percent_complete));
  EXPECT_TRUE(item->IsCanceled());  // before the size
  EXPECT_EQ(item->GetPercentComplete(), -1);
  EXPECT_EQ(item->GetTotalBytes(), 0);
  EXPECT_EQ(item->GetId(), 0u);
  EXPECT_TRUE(item->GetURL().empty());
  EXPECT_TRUE(item->GetMimeType().empty());
}

TEST_F(DownloadTest, TheCallbacksOfBothSidesPassTheirAnswers) {
  CefRefPtr<CefBeforeDownloadCallback> before = cefbind::ToCpp<CefBeforeDownloadCallback>(
      PeerFn<PeerNewBeforeDownloadCallbackFn>("peer_new_before_download_callback")());
  CefRefPtr<CefDownloadItemCallback> during = cefbind::ToCpp<CefDownloadItemCallback>(
      PeerFn<PeerNewDownloadItemCallbackFn>("peer_new_download_item_callback")());
  before->Continue(L"C:\\Temp\\B\u00E4r.pdf", false);
  before->Continue("", true);
  during->Pause();
  during->Resume();
  during->Cancel();
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "before_download cont path=C:\\Temp\\B\u00E4r.pdf show_dialog=0",
                           "before_download cont path= show_dialog=1", "download pause",
                           "download resume", "download cancel"}));

  CefRefPtr<FakeBeforeDownloadCallback> ours_before(new FakeBeforeDownloadCallback());
  CefRefPtr<FakeDownloadItemCallback> ours_during(new FakeDownloadItemCallback());
  cef_before_download_callback_t* b =
      cefbind::ToC(CefRefPtr<CefBeforeDownloadCallback>(ours_before.get()));
  cef_download_item_callback_t* d =
      cefbind::ToC(CefRefPtr<CefDownloadItemCallback>(ours_during.get()));
  const std::wstring path = L"D:\\\u00C4.bin";
  const cef_string_t p = {const_cast<wchar_t*>(path.c_str()), path.size(), nullptr};
  b->cont(b, &p, 1);
  d->pause(d);
  d->resume(d);
  d->cancel(d);
  b->base.release(&b->base);
  d->base.release(&d->base);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Continue D:\\\u00C4.bin 1", "Pause", "Resume",
                                               "Cancel"}));
}

TEST_F(DownloadTest, OurItemIsReadByTheirCCodeWithZeroTimes) {
  CefRefPtr<FakeDownloadItem> item(new FakeDownloadItem());
  PeerFn<PeerDescribeDownloadItemFn>("peer_describe_download_item")(
      cefbind::ToC(CefRefPtr<CefDownloadItem>(item.get())));
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "valid=1 in_progress=1 complete=0 canceled=0 percent=-1 total=-1 id=3 "
                           "name=\u00C4pfel.txt start_year=0 end_year=0"});
  EXPECT_TRUE(item->HasOneRef());
}

}  // namespace
