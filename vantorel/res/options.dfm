object frmOptions: TfrmOptions
  Left = 200
  Top = 160
  ActiveControl = notebook
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Options'
  ClientHeight = 181
  ClientWidth = 248
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object btnClose: TBitBtn
    Left = 44
    Top = 149
    Width = 75
    Height = 28
    Caption = '&Accept'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = btnCloseClick
    Glyph.Data = 'OPTACCEPT'
    NumGlyphs = 2
  end
  object btnHelp: TBitBtn
    Left = 129
    Top = 149
    Width = 75
    Height = 28
    TabOrder = 2
    OnClick = btnHelpClick
    Kind = bkHelp
  end
  object notebook: TwbNotebook
    Left = 2
    Top = 3
    Width = 244
    Height = 142
    TabOrder = 0
    BitmapAlignment = baCentreMiddle
    CornerSize = 3
    PageIndex = 0
    ParentTabFont = False
    SidewaysText = True
    TabFont.Color = clWindowText
    TabFont.Height = -11
    TabFont.Name = 'Arial'
    TabFont.Style = []
    TabHeight = 35
    TabOrientation = toLeft
    TabsPerRow = 4
    TextAlignment = taInvisible
    object TwbPage
      Caption = 'Hiding'
      Bitmap.Data = 'TABHIDING'
      object Bevel1: TBevel
        Left = 9
        Top = 30
        Width = 186
        Height = 97
      end
      object CDKRotate3DLabel1: TCDKRotate3DLabel
        Left = 11
        Top = 10
        Width = 104
        Height = 17
        Caption = 'Hiding Options'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        Rotation = 0
        TextStyle = tsRaised
      end
      object cbHideDelphi: TCheckBox
        Left = 21
        Top = 40
        Width = 129
        Height = 17
        Caption = 'AutoHide Delphi?'
        TabOrder = 0
      end
      object cbHideInspector: TCheckBox
        Left = 21
        Top = 64
        Width = 161
        Height = 17
        Caption = 'AutoHide Object Inspector?'
        TabOrder = 1
        OnClick = cbHideInspectorClick
      end
      object rgSide: TRadioGroup
        Left = 68
        Top = 86
        Width = 115
        Height = 32
        Caption = 'Which Side?'
        Columns = 2
        ItemIndex = 1
        Items.Strings = (
        'Left'
        'Right')
        TabOrder = 2
        Visible = False
      end
    end
    object TwbPage
      Caption = 'Sound'
      Bitmap.Data = 'TABSOUND'
      object CDKRotate3DLabel2: TCDKRotate3DLabel
        Left = 11
        Top = 10
        Width = 103
        Height = 17
        Caption = 'Sound Options'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        Rotation = 0
        TextStyle = tsRaised
      end
      object Bevel2: TBevel
        Left = 9
        Top = 30
        Width = 186
        Height = 97
      end
      object cbUseSounds: TCheckBox
        Left = 27
        Top = 43
        Width = 153
        Height = 17
        Caption = 'Play sounds when moving?'
        TabOrder = 0
        OnClick = cbUseSoundsClick
      end
      object pnlFiles: TPanel
        Left = 14
        Top = 72
        Width = 177
        Height = 52
        BevelOuter = bvNone
        TabOrder = 1
        Visible = False
        object lblIn: TLabel
          Left = 9
          Top = 6
          Caption = 'In'
        end
        object lblOut: TLabel
          Left = 3
          Top = 31
          Caption = 'Out'
        end
        object editIn: TCDKPathEditor
          Left = 25
          Top = 2
          Width = 145
          Height = 23
          TabOrder = 0
          Title = 'Select file to play when moving window in'
          Filter = 'Wave Files|*.wav'
          FilterIndex = 1
          DefaultExt = 'WAV'
          FileName = '*.wav'
          SmartShowBrowseButton = False
          BrowseGlyph.Data = 'OPTBROWSE'
        end
        object editOut: TCDKPathEditor
          Left = 25
          Top = 27
          Width = 145
          Height = 23
          TabOrder = 1
          Title = 'Select file to play when moving window out'
          Filter = 'Wave Files|*.wav'
          FilterIndex = 1
          DefaultExt = 'WAV'
          FileName = '*.wav'
          SmartShowBrowseButton = False
          BrowseGlyph.Data = 'OPTBROWSE'
        end
      end
    end
    object TwbPage
      Caption = 'Movement'
      Bitmap.Data = 'TABMOVEMENT'
      object CDKRotate3DLabel3: TCDKRotate3DLabel
        Left = 11
        Top = 10
        Width = 130
        Height = 17
        Caption = 'Movement Options'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        Rotation = 0
        TextStyle = tsRaised
      end
      object Bevel3: TBevel
        Left = 9
        Top = 30
        Width = 186
        Height = 97
      end
      object cbAnimate: TCheckBox
        Left = 49
        Top = 55
        Width = 105
        Height = 17
        Caption = 'Animate Moves?'
        TabOrder = 0
        State = cbChecked
        OnClick = cbAnimateClick
      end
      object pnlAniOptions: TPanel
        Left = 15
        Top = 83
        Width = 173
        Height = 28
        BevelOuter = bvNone
        TabOrder = 1
        object Label1: TLabel
          Left = 64
          Top = 5
          Width = 113
          Height = 14
          Caption = 'Animation Sequences'
          AutoSize = False
          Font.Color = clBlack
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = []
          ParentFont = False
        end
        object editAniCount: TSpinEdit
          Left = 2
          Top = 2
          Width = 57
          Height = 22
          MaxValue = 30
          MinValue = 5
          TabOrder = 0
          Value = 5
        end
      end
    end
    object TwbPage
      Caption = 'General'
      Bitmap.Data = 'TABGENERAL'
      object Bevel4: TBevel
        Left = 9
        Top = 30
        Width = 186
        Height = 97
      end
      object Label2: TLabel
        Left = 14
        Top = 37
        Width = 114
        Height = 14
        Caption = 'Open Delay Time (MS)'
        AutoSize = False
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = []
        ParentFont = False
      end
      object CDKRotate3DLabel4: TCDKRotate3DLabel
        Left = 11
        Top = 10
        Width = 114
        Height = 17
        Caption = 'General Options'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        Rotation = 0
        TextStyle = tsRaised
      end
      object Label3: TLabel
        Left = 14
        Top = 102
        Width = 114
        Height = 14
        Caption = 'Hiding Window Hangout'
        AutoSize = False
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = []
        ParentFont = False
      end
      object editDelay: TSpinEdit
        Left = 132
        Top = 34
        Width = 57
        Height = 22
        MaxValue = 1000
        MinValue = 0
        TabOrder = 0
        Value = 200
      end
      object cbAutoStart: TCheckBox
        Left = 21
        Top = 60
        Width = 153
        Height = 17
        Caption = 'Auto-start when loading?'
        TabOrder = 1
      end
      object cbDisable: TCheckBox
        Left = 21
        Top = 77
        Width = 161
        Height = 17
        Caption = 'Disable when losing focus?'
        TabOrder = 2
        State = cbChecked
      end
      object editHang: TSpinEdit
        Left = 132
        Top = 99
        Width = 57
        Height = 22
        MaxValue = 10
        MinValue = 2
        TabOrder = 3
        Value = 5
      end
    end
  end
end
