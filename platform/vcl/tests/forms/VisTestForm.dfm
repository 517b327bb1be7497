object VisTestForm: TVisTestForm
  Left = 100
  Top = 80
  BorderStyle = bsDialog
  Caption = 'Visual test form'
  ClientHeight = 240
  ClientWidth = 360
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PopupMenu = FormMenu
  OnCreate = FormCreate
  OnResize = FormResize
  object OuterPanel: TPanel
    Left = 8
    Top = 8
    Width = 344
    Height = 150
    BevelInner = bvLowered
    TabOrder = 0
    object LabelInfo: TLabel
      Left = 176
      Top = 40
      Width = 30
      Height = 13
      Caption = '&Info:'
      FocusControl = ComboBox1
    end
    object InnerPanel: TPanel
      Left = 8
      Top = 8
      Width = 160
      Height = 134
      BevelOuter = bvLowered
      TabOrder = 0
      object CheckA: TCheckBox
        Left = 8
        Top = 8
        Width = 140
        Height = 17
        Caption = '&Alpha'
        TabOrder = 0
        OnClick = CheckClick
      end
      object CheckB: TCheckBox
        Left = 8
        Top = 32
        Width = 140
        Height = 17
        Caption = '&Beta'
        State = cbChecked
        TabOrder = 1
        OnClick = CheckClick
      end
      object ListBox1: TListBox
        Left = 8
        Top = 56
        Width = 140
        Height = 70
        ItemHeight = 13
        Items.Strings = (
          'one'
          'two'
          'three')
        TabOrder = 2
        OnClick = ListBox1Click
      end
    end
    object ComboBox1: TComboBox
      Left = 176
      Top = 8
      Width = 160
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      Items.Strings = (
        'red'
        'green'
        'blue')
      TabOrder = 1
      OnChange = ComboBox1Change
    end
  end
  object OKButton: TButton
    Left = 196
    Top = 200
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = OKButtonClick
  end
  object CancelButton: TButton
    Left = 277
    Top = 200
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object FormMenu: TPopupMenu
    object MenuView: TMenuItem
      Caption = 'View'
      object MenuIcon: TMenuItem
        Caption = 'Icon'
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewClick
      end
      object MenuList: TMenuItem
        Caption = 'List'
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewClick
      end
    end
    object MenuSep: TMenuItem
      Caption = '-'
    end
    object MenuClear: TMenuItem
      Caption = 'Clear'
      OnClick = MenuClearClick
    end
  end
end
