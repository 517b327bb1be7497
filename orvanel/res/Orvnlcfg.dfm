object Form_PrnTabCfg: TForm_PrnTabCfg
  Left = 200
  Top = 150
  BorderStyle = bsDialog
  Caption = 'Orvanel V3.0 - Configuration'
  ClientHeight = 271
  ClientWidth = 598
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 13
  object TabbedNotebook1: TTabbedNotebook
    Left = 2
    Top = 2
    Width = 595
    Height = 236
    TabsPerRow = 5
    TabFont.Color = clBtnText
    TabFont.Height = -11
    TabFont.Name = 'MS Sans Serif'
    TabFont.Style = []
    TabOrder = 0
    OnClick = TabbedNotebook1Click
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Options'
      object GroupBoxFont: TGroupBox
        Left = 3
        Top = 8
        Width = 148
        Height = 122
        Caption = ' Font '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 0
        object LabelFontName: TLabel
          Left = 10
          Top = 20
          Width = 60
          Height = 13
          Caption = '&Name:'
          FocusControl = ComboBoxFontName
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
        end
        object LabelFontSize: TLabel
          Left = 10
          Top = 66
          Width = 60
          Height = 13
          Caption = 'S&ize:'
          FocusControl = ComboBoxFontSize
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
        end
        object ComboBoxFontName: TComboBox
          Left = 10
          Top = 36
          Width = 128
          Height = 21
          Hint = 'Name of font to print'
          Style = csDropDownList
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ItemHeight = 13
          ParentFont = False
          TabOrder = 0
        end
        object ComboBoxFontSize: TComboBox
          Left = 10
          Top = 82
          Width = 60
          Height = 21
          Hint = 'Size of font to print'
          Style = csDropDownList
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ItemHeight = 13
          ParentFont = False
          TabOrder = 1
        end
      end
      object GroupBoxOptions: TGroupBox
        Left = 156
        Top = 8
        Width = 327
        Height = 122
        Caption = ' Printing options '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 1
        object BevelRefLine: TBevel
          Left = 222
          Top = 37
          Width = 2
          Height = 33
          Shape = bsLeftLine
        end
        object BevelRefMaster: TBevel
          Left = 222
          Top = 48
          Width = 10
          Height = 2
          Shape = bsTopLine
        end
        object BevelRefDep: TBevel
          Left = 222
          Top = 68
          Width = 10
          Height = 2
          Shape = bsTopLine
        end
        object CheckBoxPrintGrid: TCheckBox
          Left = 10
          Top = 20
          Width = 100
          Height = 17
          Hint = 'Print Grid'
          Caption = '&Grid'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 0
        end
        object CheckBoxHeader: TCheckBox
          Left = 10
          Top = 40
          Width = 100
          Height = 17
          Hint = 'Print header with Table-Info'
          Caption = '&Info-Header'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 1
        end
        object CheckBoxPrintPageNr: TCheckBox
          Left = 10
          Top = 60
          Width = 100
          Height = 17
          Hint = 'Print page number'
          Caption = '&Page-Number'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 2
        end
        object CheckBoxPrintDate: TCheckBox
          Left = 115
          Top = 20
          Width = 100
          Height = 17
          Hint = 'date of printout (system-date)'
          Caption = 'Printing &date'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 3
        end
        object CheckBoxSecIndexes: TCheckBox
          Left = 115
          Top = 40
          Width = 100
          Height = 17
          Hint = 'Print secondary indexes'
          Caption = '&Sec. Indexes'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 4
        end
        object CheckBoxRefInt: TCheckBox
          Left = 214
          Top = 20
          Width = 110
          Height = 17
          Hint = 'Print referential integrity'
          Caption = '&Referential Integrity'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 5
          OnClick = CheckBoxRefIntClick
        end
        object CheckBoxRefMaster: TCheckBox
          Left = 234
          Top = 40
          Width = 88
          Height = 17
          Hint = 'Print Master table(s)'
          Caption = '&Master'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 6
        end
        object CheckBoxRefDep: TCheckBox
          Left = 234
          Top = 60
          Width = 88
          Height = 17
          Hint = 'Print dependent table(s)'
          Caption = 'Dependen&t'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 7
        end
        object CheckBoxZebraPattern: TCheckBox
          Left = 10
          Top = 93
          Width = 160
          Height = 17
          Hint = 'Print a zebra pattern'
          Caption = '&Zebra pattern with shading:'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 8
        end
        object ComboBoxZebraShading: TComboBox
          Left = 175
          Top = 90
          Width = 80
          Height = 25
          Hint = 'Shading color for zebra pattern'
          Style = csOwnerDrawFixed
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ItemHeight = 19
          Items.Strings = (
            '05 %'
            '10 %'
            '15 %'
            '20 %'
            '25 %'
            '30 %'
            '35 %'
            '40 %'
            '45 %'
            '50 %')
          ParentFont = False
          TabOrder = 9
          OnDrawItem = ComboBoxZebraShadingDrawItem
        end
      end
      object GroupBoxOrientation: TGroupBox
        Left = 488
        Top = 8
        Width = 92
        Height = 58
        Caption = ' Orientation '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 2
        object RadioPortrait: TRadioButton
          Left = 8
          Top = 17
          Width = 78
          Height = 17
          Hint = 'Print with Orientation Portrait'
          Caption = 'P&ortrait'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 0
          OnDblClick = RadioPortraitDblClick
        end
        object RadioLandscape: TRadioButton
          Left = 8
          Top = 36
          Width = 78
          Height = 17
          Hint = 'Print with Orientation Landscape'
          Caption = '&Landscape'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 1
          OnDblClick = RadioPortraitDblClick
        end
      end
      object GroupBoxEnvironment: TGroupBox
        Left = 489
        Top = 70
        Width = 91
        Height = 60
        Caption = ' Environment '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 3
        object CheckBoxShowHints: TCheckBox
          Left = 8
          Top = 25
          Width = 78
          Height = 17
          Hint = 'Show tool tips'
          Caption = 'Show &Hints'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          TabOrder = 0
          OnClick = CheckBoxShowHintsClick
        end
      end
      object GroupBoxInfoOrder: TGroupBox
        Left = 1
        Top = 135
        Width = 580
        Height = 66
        Caption = ' Field-Information '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 4
        object LabelUse: TLabel
          Left = 12
          Top = 47
          Width = 400
          Height = 13
          Caption = 'Use popup menu to insert / remove field information'
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
        end
        object FieldHeader: TKvHeader
          Left = 12
          Top = 20
          Width = 558
          Height = 25
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = []
          ParentFont = False
          Sections.Sections = (
            #0'30'#0'No.'
            #0'158'#0'Name'
            #0'76'#0'Type'
            #0'31'#0'Size'
            #0'57'#0'Min.'
            #0'63'#0'Max.'
            #0'54'#0'Def.'
            #0'56'#0'Mask'
            #0'24'#0'Idx')
          TabOrder = 0
          HeaderPopUpMenu = PopupMenu1
        end
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Language'
      object RadioLanguageOriginal: TRadioButton
        Left = 42
        Top = 6
        Width = 140
        Height = 17
        Caption = '&Original Language'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 0
      end
      object RadioButtonLanguage1: TRadioButton
        Left = 235
        Top = 6
        Width = 120
        Height = 17
        Caption = '&Language 1'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 1
      end
      object RadioButtonLanguage2: TRadioButton
        Left = 422
        Top = 6
        Width = 120
        Height = 17
        Caption = 'L&anguage 2'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 2
      end
      object GridLanguage: TStringGrid
        Left = 6
        Top = 26
        Width = 571
        Height = 171
        ColCount = 3
        DefaultColWidth = 183
        DefaultRowHeight = 18
        FixedRows = 0
        RowCount = 70
        Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goAlwaysShowEditor]
        TabOrder = 3
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Passwords'
      object ListBoxPW: TListBox
        Left = 16
        Top = 16
        Width = 293
        Height = 180
        Hint = 'Password list'
        ItemHeight = 13
        TabOrder = 0
        OnClick = ListBoxPWClick
      end
      object EditNewPW: TEdit
        Left = 324
        Top = 17
        Width = 169
        Height = 21
        Hint = 'New password'
        MaxLength = 50
        PasswordChar = '*'
        TabOrder = 1
      end
      object ButtonAddPW: TButton
        Left = 324
        Top = 48
        Width = 75
        Height = 25
        Hint = 'Add password to list'
        Caption = '&Add'
        TabOrder = 2
        OnClick = ButtonAddPWClick
      end
      object ButtonRemovePW: TButton
        Left = 324
        Top = 76
        Width = 75
        Height = 25
        Hint = 'Remove password from list'
        Caption = '&Remove'
        TabOrder = 3
        OnClick = ButtonRemovePWClick
      end
      object ButtonClearPW: TButton
        Left = 324
        Top = 104
        Width = 75
        Height = 25
        Hint = 'Clear password list'
        Caption = '&Clear'
        TabOrder = 4
        OnClick = ButtonClearPWClick
      end
    end
  end
  object OKButton: TButton
    Left = 195
    Top = 244
    Width = 75
    Height = 25
    Caption = 'Save'
    Default = True
    TabOrder = 1
    OnClick = OKButtonClick
  end
  object CancelButton: TButton
    Left = 278
    Top = 244
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 2
    OnClick = CancelButtonClick
  end
  object ChangePrinter: TBitBtn
    Left = 360
    Top = 244
    Width = 75
    Height = 25
    Caption = 'Printer'
    TabOrder = 3
    OnClick = ChangePrinterClick
    Glyph.Data = 'CFGPRINTERGLYPH'
  end
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    object Remove: TMenuItem
      Caption = 'Remove'
      OnClick = RemoveClick
    end
    object Insert1: TMenuItem
      Caption = 'Insert'
      object InsNumber: TMenuItem
        Caption = 'No.'
        OnClick = InsItem
      end
      object InsName: TMenuItem
        Caption = 'Name'
        OnClick = InsItem
      end
      object InsSize: TMenuItem
        Caption = 'Size'
        OnClick = InsItem
      end
      object InsType: TMenuItem
        Caption = 'Type'
        OnClick = InsItem
      end
      object InsMin: TMenuItem
        Caption = 'Min.'
        OnClick = InsItem
      end
      object Max1: TMenuItem
        Caption = 'Max.'
        OnClick = InsItem
      end
      object Default1: TMenuItem
        Caption = 'Def.'
        OnClick = InsItem
      end
      object Mask1: TMenuItem
        Caption = 'Mask'
        OnClick = InsItem
      end
      object InsIndex: TMenuItem
        Caption = 'Idx'
        OnClick = InsItem
      end
    end
    object Insert2: TMenuItem
      Caption = 'Append'
      object No1: TMenuItem
        Caption = 'No.'
        OnClick = AppItem
      end
      object Name1: TMenuItem
        Caption = 'Name'
        OnClick = AppItem
      end
      object Size1: TMenuItem
        Caption = 'Size'
        OnClick = AppItem
      end
      object Type1: TMenuItem
        Caption = 'Type'
        OnClick = AppItem
      end
      object Min1: TMenuItem
        Caption = 'Min.'
        OnClick = AppItem
      end
      object Max2: TMenuItem
        Caption = 'Max.'
        OnClick = AppItem
      end
      object Def1: TMenuItem
        Caption = 'Def.'
        OnClick = AppItem
      end
      object Mask2: TMenuItem
        Caption = 'Mask'
        OnClick = AppItem
      end
      object Idx1: TMenuItem
        Caption = 'Idx'
        OnClick = AppItem
      end
    end
  end
  object PrinterSetupDialog: TPrinterSetupDialog
  end
end
