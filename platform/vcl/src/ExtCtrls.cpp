/*
 * Implements the panel, bevel, image, paint box, notebook page, radio group and timer controls,
 * along with the type and class descriptions that publish their properties. Property setters store
 * the new value and then call Realign, Invalidate, RecreateWnd or an update routine, so that
 * layout, painting or the window catches up. TCustomRadioGroup keeps one owned TRadioButton per
 * string in Items, and UpdateButtons syncs their captions and checks; updating_ mutes click
 * feedback while it does so. TTimer lazily creates a message-only window whose GWLP_USERDATA
 * points back at the timer, and each WM_TIMER reaches OnTimer through TimerWndProc and Timer.
 */
#include "vcl/ExtCtrls.h"

#include <algorithm>

#include "vcl/Forms.h"

// ---------------------------------------------------------------------------
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // Replaces the inherited style set wholesale rather than adding to it. A panel hosts child
  // controls and paints its whole surface (csOpaque).
  controlStyle_ = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable};
  parentColor_ = false;
  color_ = clBtnFace;
  // Keeps the brush in step with the color_ set just above.
  brush_->SetColor(color_);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  // bsSingle adds the system window border. Because this is part of the window style,
  // SetBorderStyle has to recreate the window for it to take effect.
  if (borderStyle_ == bsSingle) p.Style |= WS_BORDER;
  // Clearing CS_HREDRAW and CS_VREDRAW stops the system from invalidating the whole window on
  // every resize.
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::AlignControls(TControl* control, TRect& rect) {
  // Children are laid out inside the frame that Paint draws. For example, BorderWidth 2 with both
  // bevels present and BevelWidth 1 gives an inset of 4 on every side.
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  InflateRect(&rect, -inset, -inset);
  TCustomControl::AlignControls(control, rect);
}

static void BevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
  // bvLowered puts the shadow at the top-left and the highlight at the bottom-right. Any other
  // cut, bvRaised included, gets the reverse.
  top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  TColor top, bottom;
  // Frames are drawn in the same order that AlignControls sums its inset: outer bevel, then
  // border, then inner bevel.
  if (bevelOuter_ != bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    // bvSpace keeps the bevel's width but paints it in the panel colour, so it shows as a gap.
    if (bevelOuter_ == bvSpace) top = bottom = color_;
    Frame3D(c, r, top, bottom, bevelWidth_);
  }
  // The border band is always drawn in the face colour. With BorderWidth 0 it has no width.
  Frame3D(c, r, color_, color_, borderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColors(bevelInner_, top, bottom);
    if (bevelInner_ == bvSpace) top = bottom = color_;
    Frame3D(c, r, top, bottom, bevelWidth_);
  }
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(color_);
  c->FillRect(r);
  const std::string text = GetText();
  if (!text.empty()) {
    c->Font()->Assign(font_.get());
    // A clear brush plus TRANSPARENT background mode lets the text lie directly on the fill,
    // without a background box of its own.
    c->Brush()->SetStyle(bsClear);
    HDC dc = c->Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(font_->Color()));
    // alignment_ indexes this table directly, so the entries must stay in TAlignment's order.
    static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    RECT tr = r;
    // Draws a single line, vertically centred. Passing -1 lets DrawTextA measure the
    // NUL-terminated text itself.
    DrawTextA(dc, text.c_str(), -1, &tr, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | align[alignment_]);
  }
}

void TCustomPanel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut v) {
  bevelInner_ = v;
  // A bevel change alters the inset that AlignControls applies, so children are realigned before
  // the repaint.
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut v) {
  bevelOuter_ = v;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelWidth(int v) {
  // Clamped to at least 1, so any width of 0 or less becomes 1.
  bevelWidth_ = std::max(1, v);
  Realign();
  Invalidate();
}
void TCustomPanel::SetBorderWidth(int v) {
  // Negative widths become 0.
  borderWidth_ = std::max(0, v);
  Realign();
  Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle v) {
  // Skips the window recreation when nothing changes. CreateParams reads borderStyle_ only when
  // the window is made, so any real change needs a new window.
  if (v == borderStyle_) return;
  borderStyle_ = v;
  RecreateWnd();
}

// ---------------------------------------------------------------------------
TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  // Adds to the inherited styles, unlike TCustomPanel, which replaces them.
  controlStyle_.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  // Uses the same colour rule as the panel: bsLowered starts with the shadow colour, bsRaised with
  // the highlight.
  TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = width_, h = height_;
  auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(col);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  switch (shape_) {
    case bsBox: {
      TRect r = ClientRect();
      Frame3D(c, r, c1, c2, 1);
      break;
    }
    case bsFrame: {
      // bsFrame draws two single-colour rectangles one pixel apart. The first, in c1, covers
      // (0,0)-(w-1,h-1); the second, in c2, covers (1,1)-(w,h).
      TRect r(0, 0, w - 1, h - 1);
      Frame3D(c, r, c1, c1, 1);
      r = TRect(1, 1, w, h);
      Frame3D(c, r, c2, c2, 1);
      break;
    }
    case bsTopLine:
      // Each line shape is a pair of one-pixel lines, drawn in c1 and then in c2.
      line(c1, 0, 0, w, 0);
      line(c2, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // With a height of 50, the two lines sit on rows 48 and 49, with c1 above c2.
      line(c1, 0, h - 2, w, h - 2);
      line(c2, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(c1, 0, 0, 0, h);
      line(c2, 1, 0, 1, h);
      break;
    case bsRightLine:
      // With a width of 50, the two lines sit on columns 48 and 49, with c1 left of c2.
      line(c1, w - 2, 0, w - 2, h);
      line(c2, w - 1, 0, w - 1, h);
      break;
  }
}

void TBevel::SetStyle(TBevelStyle v) {
  style_ = v;
  Invalidate();
}
void TBevel::SetShape(TBevelShape v) {
  shape_ = v;
  Invalidate();
}

// ---------------------------------------------------------------------------
TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  // Every change to the picture comes back through PictureChanged, so size, transparency and
  // painting follow it.
  picture_->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::PictureChanged(TObject*) {
  // AutoSize resizes only to a picture with a positive width and height, and the position stays
  // the same. For example, a 32 x 20 bitmap makes the control 32 x 20 at its current left and top.
  if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(left_, top_, picture_->Width(), picture_->Height());
  // Bitmap() is asked for only when a graphic exists. The Transparent flag is copied onto the
  // bitmap it returns, each time either the picture or the flag changes.
  if (auto* b = picture_->Graphic() ? picture_->Bitmap() : nullptr) b->SetTransparent(transparent_);
  Invalidate();
}

void TImage::Paint() {
  TGraphic* g = picture_->Graphic();
  if (!g) return;
  TRect dest;
  // Stretch wins over Center. Center splits the spare room evenly: a 105-wide control with a
  // 45-wide graphic gives x = 30, and a graphic larger than the control gives a negative offset.
  if (stretch_) {
    dest = ClientRect();
  } else if (center_) {
    const int x = (width_ - g->Width()) / 2, y = (height_ - g->Height()) / 2;
    dest = TRect(x, y, x + g->Width(), y + g->Height());
  } else {
    dest = TRect(0, 0, g->Width(), g->Height());
  }
  // All three cases go through StretchDraw. Without Stretch, the destination rectangle is the
  // graphic's own size.
  Canvas()->StretchDraw(dest, g);
}

void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  // Reruns the picture logic, so turning AutoSize on resizes the control at once.
  PictureChanged(this);
}
void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}
void TImage::SetTransparent(bool v) {
  transparent_ = v;
  // Reruns the picture logic, so the new flag reaches the bitmap at once.
  PictureChanged(this);
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  // Prepares the canvas with the control's font and colour before the user handler draws. Without
  // an OnPaint handler, nothing is drawn.
  Canvas()->Font()->Assign(font_.get());
  Canvas()->Brush()->SetColor(color_);
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------------------
TPage::TPage(TComponent* owner) : TCustomControl(owner) {
  // Pages start hidden, and alClient makes each one fill its parent's client area.
  visible_ = false;
  controlStyle_.Include(csAcceptsControls);
  SetAlign(alClient);
}

void TPage::Paint() {
  // At run time a page paints nothing. The dashed outline is drawn only in the designer.
  if (!ComponentState().Contains(csDesigning)) return;
  TCanvas* c = Canvas();
  c->Pen()->SetStyle(psDash);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(0, 0, width_, height_);
}

void TPage::ShowControl(TControl*) {
  // Passes the request up to the parent with this page in place of the child. With no parent,
  // nothing happens.
  if (parent_) parent_->ShowControl(this);
}

// ---------------------------------------------------------------------------
TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChanged);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The buttons are created with no owner in UpdateButtons, so the group deletes them itself.
  for (TRadioButton* b : buttons_) delete b;
}

void TCustomRadioGroup::ItemsChanged(TObject*) {
  // While loading, Items may still be incomplete. Loaded calls UpdateButtons once at the end
  // instead.
  if (ComponentState().Contains(csLoading)) return;
  // Keeps the index inside a shrunk list. For example, index 4 with 3 items becomes 2; with no
  // items it becomes -1.
  if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  // Removes surplus buttons from the end, then appends new ones, so button i always pairs with
  // string i.
  while (static_cast<int>(buttons_.size()) > items_->Count()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (static_cast<int>(buttons_.size()) < items_->Count()) {
    auto* b = new TRadioButton(nullptr);
    b->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClick);
    b->SetParent(this);
    buttons_.push_back(b);
  }
  // Setting a check may trigger OnClick. updating_ makes ButtonClick ignore these programmatic
  // changes.
  updating_ = true;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->SetCaption(items_->Get(static_cast<int>(i)));
    buttons_[i]->SetChecked(static_cast<int>(i) == itemIndex_);
  }
  updating_ = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  Canvas()->Font()->Assign(font_.get());
  // Buttons start below the caption line, at the font's text height plus 2.
  const int top = Canvas()->TextHeight("0") + 2;
  const int cols = std::max(1, columns_);
  // Buttons fill the columns one at a time. For example, 7 items in 3 columns give 3 rows: items
  // 0-2 go in column 0, 3-5 in column 1, and 6 in column 2.
  const int rows = (static_cast<int>(buttons_.size()) + cols - 1) / cols;
  const int colW = (width_ - 10) / cols;
  // rowH stays at least 1, even when the group is shorter than its caption.
  const int rowH = std::max(1, (height_ - top - 5) / std::max(1, rows));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    // Each button is 17 pixels high and centred vertically in its row. It starts 8 pixels from the
    // left edge plus its column's offset, and is 4 pixels narrower than the column.
    buttons_[i]->SetBounds(8 + col * colW, top + row * rowH + (rowH - 17) / 2, colW - 4, 17);
  }
}

void TCustomRadioGroup::WMSizeGroup(TMessage& m) {
  // The group box handles the resize message first; the buttons are then spread over the new size.
  TCustomGroupBox::Dispatch(m);
  ArrangeButtons();
}

void TCustomRadioGroup::ButtonClick(TObject* sender) {
  // Ignores the clicks that UpdateButtons and SetItemIndex cause while they set checks.
  if (updating_) return;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // Only a click that leaves the sender checked counts, so the old button being unchecked does
    // not change the index. Clicks on buttons this group did not make never match.
    if (buttons_[i] == sender && buttons_[i]->Checked()) {
      itemIndex_ = static_cast<int>(i);
      Click();
    }
  }
}

void TCustomRadioGroup::SetItemIndex(int v) {
  if (ComponentState().Contains(csLoading)) {
    // While loading, the value is stored as given, without clamping. Loaded's UpdateButtons then
    // checks the matching button.
    itemIndex_ = v;
    return;
  }
  // Clamps the value to the range -1 through Count - 1. For example, 10 with 3 items becomes 2,
  // and -5 becomes -1. A change made here raises no Click.
  if (v < -1) v = -1;
  if (v >= items_->Count()) v = items_->Count() - 1;
  if (v == itemIndex_) return;
  itemIndex_ = v;
  updating_ = true;
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(static_cast<int>(i) == v);
  updating_ = false;
}

void TCustomRadioGroup::SetColumns(int v) {
  // Limits the group to 1 through 16 columns.
  columns_ = std::clamp(v, 1, 16);
  ArrangeButtons();
}

// ---------------------------------------------------------------------------
TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  // Tells a Timer call still on the stack that the timer is gone, so that call touches no member
  // after its handler returns.
  if (deleted_) *deleted_ = true;
  if (window_) {
    // Timer id 1 is the only timer id this class sets.
    if (running_) KillTimer(window_, 1);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK TTimer::TimerWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    // UpdateTimer stores the owning timer in the window's user data right after creating the
    // window.
    auto* t = reinterpret_cast<TTimer*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (t) {
      // An exception from a handler is not let out of the window procedure. It goes to the
      // application's handler, or is dropped when there is no Application.
      try {
        t->Timer();
      } catch (...) {
        if (Application) Application->HandleException(nullptr);
      }
    }
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void TTimer::Timer() {
  if (!OnTimer) return;
  bool deleted = false;
  // deleted_ forms a chain across nested calls, for example when a handler pumps messages. Each
  // call saves the outer flag, and if the timer is destroyed, every flag in the chain gets set.
  bool* outer = deleted_;
  deleted_ = &deleted;
  OnTimer(this);
  // The handler may have freed the timer: touch nothing of it then.
  if (deleted) {
    if (outer) *outer = true;
    return;
  }
  // The timer survived, so the outer flag is restored.
  deleted_ = outer;
}

void TTimer::UpdateTimer() {
  // Loaded calls UpdateTimer again once all the properties have been read.
  if (ComponentState().Contains(csLoading)) return;
  if (!window_) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TimerWndProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = "TTimerWindow";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "TTimerWindow", "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, MainInstance(),
                              nullptr);
    // Links the window to this timer so that TimerWndProc can find it.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // Always stops the old countdown first, so any change restarts the interval from zero.
  if (running_) KillTimer(window_, 1);
  running_ = false;
  // The timer runs only when the interval is nonzero, Enabled is set and a handler is assigned.
  // For example, Interval 0 leaves it stopped.
  if (interval_ != 0 && enabled_ && OnTimer) {
    // If SetTimer fails, EOutOfResources is thrown with running_ left false.
    if (!SetTimer(window_, 1, interval_, nullptr)) throw EOutOfResources("Not enough timers available");
    running_ = true;
  }
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

// Setting the value the timer already has leaves its countdown running:
// arming an armed timer does not put its tick off.
void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
  // An unchanged interval leaves the running countdown alone.
  if (v == interval_) return;
  interval_ = v;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e) {
  // Assigning a handler restarts the countdown even when the same handler is set again. Assigning
  // an empty one stops the timer.
  OnTimer = std::move(e);
  UpdateTimer();
}

// ---------------------------------------------------------------------------
// Published members.
const TTypeInfo* TypeInfoOf(TBevelCut) {
  // The names are listed in the enumeration's order.
  static const TTypeInfo info = TTypeInfo::Enumeration("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TBevelStyle) {
  static const TTypeInfo info = TTypeInfo::Enumeration("TBevelStyle", {"bsLowered", "bsRaised"});
  return &info;
}
const TTypeInfo* TypeInfoOf(TBevelShape) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      "TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine"});
  return &info;
}

TClass TCustomPanel::StaticClass() {
  // Built once. Each Default applies to the property declared just before it.
  static TClass info = TClassBuilder<TCustomPanel, TCustomControl>("TCustomPanel")
                           .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
                           .Default(taCenter)
                           .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
                           .Default(bvNone)
                           .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
                           .Default(bvRaised)
                           .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
                           .Default(1)
                           .Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
                           .Default(bsNone)
                           .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
                           .Default(0)
                           .Build();
  return info;
}

TClass TPanel::StaticClass() {
  // Adds no properties to those of TCustomPanel.
  static TClass info = TClassBuilder<TPanel, TCustomPanel>("TPanel").Build();
  return info;
}

TClass TBevel::StaticClass() {
  static TClass info = TClassBuilder<TBevel, TGraphicControl>("TBevel")
                           .Property("Shape", &TBevel::Shape, &TBevel::SetShape)
                           .Default(bsBox)
                           .Property("Style", &TBevel::Style, &TBevel::SetStyle)
                           .Default(bsLowered)
                           .Build();
  return info;
}

TClass TImage::StaticClass() {
  static TClass info = TClassBuilder<TImage, TGraphicControl>("TImage")
                           .Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                           .Default(false)
                           .Property("Center", &TImage::Center, &TImage::SetCenter)
                           .Default(false)
                           .Property("Picture", &TImage::Picture, &TImage::SetPicture)
                           .Property("Stretch", &TImage::Stretch, &TImage::SetStretch)
                           .Default(false)
                           .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent)
                           .Default(false)
                           .Build();
  return info;
}

TClass TPaintBox::StaticClass() {
  static TClass info =
      TClassBuilder<TPaintBox, TGraphicControl>("TPaintBox").Event("OnPaint", &TPaintBox::OnPaint).Build();
  return info;
}

TClass TPage::StaticClass() {
  // Position, size, order and visibility belong to the notebook.
  static TClass info = TClassBuilder<TPage, TCustomControl>("TPage")
                           .Property("Left", &TPage::Left, &TPage::SetLeft)
                           .Stored(false)
                           .Property("Top", &TPage::Top, &TPage::SetTop)
                           .Stored(false)
                           .Property("Width", &TPage::Width, &TPage::SetWidth)
                           .Stored(false)
                           .Property("Height", &TPage::Height, &TPage::SetHeight)
                           .Stored(false)
                           .Property("Align", &TPage::Align, &TPage::SetAlign)
                           .Stored(false)
                           .Property("Visible", &TPage::Visible, &TPage::SetVisible)
                           .Stored(false)
                           .Property("TabOrder", &TPage::TabOrder, &TPage::SetTabOrder)
                           .Stored(false)
                           .Build();
  return info;
}

TClass TCustomRadioGroup::StaticClass() {
  // The default ItemIndex of -1 leaves every button unchecked, since SetChecked(i == -1) is never
  // true.
  static TClass info = TClassBuilder<TCustomRadioGroup, TCustomGroupBox>("TCustomRadioGroup")
                           .Property("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns)
                           .Default(1)
                           .Property("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems)
                           .Property("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex)
                           .Default(-1)
                           .Build();
  return info;
}

TClass TRadioGroup::StaticClass() {
  static TClass info = TClassBuilder<TRadioGroup, TCustomRadioGroup>("TRadioGroup").Build();
  return info;
}

TClass TTimer::StaticClass() {
  // Enabled defaults to true and Interval to 1000, in SetTimer's unit of milliseconds.
  static TClass info = TClassBuilder<TTimer, TComponent>("TTimer")
                           .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                           .Default(true)
                           .Property("Interval", &TTimer::Interval, &TTimer::SetInterval)
                           .Default(1000u)
                           .Event("OnTimer", &TTimer::OnTimer)
                           .Build();
  return info;
}
