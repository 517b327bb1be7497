// Tabnotbk unit: the class library's tabbed notebook, a tab control over
// pages that each hold controls; one page shows at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

class TTabbedNotebook;

class TTabPage : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TTabPage(TComponent* owner);
  void SetParentComponent(TComponent* value) override;
 protected:
  void TextChanged() override;
};

using TPageChangeEvent = TEventHandler<void(TObject* Sender, int NewTab, bool& AllowChange)>;

class TTabbedNotebook : public TWinControl {
 public:
  VCL_CLASS_INFO
  explicit TTabbedNotebook(TComponent* owner);
  ~TTabbedNotebook() override;

  int PageIndex() const { return pageIndex_; }
  // Shows the page when OnChange allows it; changing pages by code does
  // not run OnClick.
  void SetPageIndex(int v);
  std::string ActivePage() const;
  // The page of that caption, compared without regard to case.
  void SetActivePage(const std::string& caption);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabPage* Pages(int i) const { return pages_.at(i); }
  int TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int v);
  TFont* TabFont() const { return tabFont_.get(); }
  void SetTabFont(TFont* f) { tabFont_->Assign(f); }
  // Adds a page (also done when a page is read into the notebook).
  TTabPage* AddPage(const std::string& caption);
  void InsertPage(TTabPage* page);
  void RemovePage(TTabPage* page);
  void PageCaptionChanged(TTabPage* page);
  // The page area in the notebook's client coordinates.
  TRect PageRect();
  void GetChildren(TGetChildProc proc, TComponent* root) override;
  TComponent* GetChildOwner() override { return Owner(); }

  // Asked before the page changes, by code or by the user: NewTab is the
  // page that would show; AllowChange false keeps the current one.
  TPageChangeEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Loaded() override;
  void AlignControls(TControl* control, TRect& rect) override;
  VCL_BEGIN_MESSAGE_MAP
    VCL_MESSAGE_HANDLER(CN_NOTIFY, CNNotify)
    VCL_MESSAGE_HANDLER(WM_SIZE, WMSizeNb)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CNNotify(TMessage& m);
  void WMSizeNb(TMessage& m);

 private:
  void UpdateTabs();
  void ShowPage();
  bool AllowChange(int newTab);
  void TabFontChanged(TObject*);
  std::vector<TTabPage*> pages_;
  int pageIndex_ = 0;
  int tabsPerRow_ = 3;
  std::unique_ptr<TFont> tabFont_;
};
