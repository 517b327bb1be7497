object frmMain: TfrmMain
  Left = 400
  Top = 300
  ActiveControl = btnStart
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Vantorel 1.2c'
  ClientHeight = 112
  ClientWidth = 246
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 2
    Top = 5
    Width = 161
    Height = 33
    Shape = bsFrame
  end
  object Bevel3: TBevel
    Left = 2
    Top = 41
    Width = 161
    Height = 33
    Shape = bsFrame
  end
  object Bevel2: TBevel
    Left = 2
    Top = 77
    Width = 161
    Height = 33
    Shape = bsFrame
  end
  object btnHelp: TBitBtn
    Left = 6
    Top = 81
    Width = 75
    Height = 25
    Caption = 'Help'
    TabOrder = 0
    OnClick = btnHelpClick
    Kind = bkHelp
  end
  object btnAbout: TBitBtn
    Left = 84
    Top = 81
    Width = 75
    Height = 25
    Caption = 'About'
    TabOrder = 1
    OnClick = btnAboutClick
    Glyph.Data = 'ABOUTGLYPH'
  end
  object btnStart: TBitBtn
    Left = 167
    Top = 5
    Width = 75
    Height = 104
    Caption = 'Start'
    TabOrder = 2
    OnClick = btnStartClick
    Glyph.Data = 'STARTGLYPH'
    Layout = blGlyphTop
  end
  object btnStop: TBitBtn
    Left = 84
    Top = 8
    Width = 75
    Height = 27
    Cancel = True
    Caption = 'Stop'
    Enabled = False
    TabOrder = 3
    OnClick = btnStopClick
    Glyph.Data = 'STOPGLYPH'
  end
  object btnOptions: TBitBtn
    Left = 6
    Top = 8
    Width = 75
    Height = 27
    Cancel = True
    Caption = 'Options'
    TabOrder = 4
    OnClick = btnOptionsClick
    Glyph.Data = 'OPTIONSGLYPH'
    NumGlyphs = 2
  end
  object btnHide: TBitBtn
    Left = 6
    Top = 45
    Width = 153
    Height = 25
    Caption = 'Hide'
    TabOrder = 5
    OnClick = btnHideClick
    Glyph.Data = 'HIDEGLYPH'
  end
  object ini: TIniEditor
    FileName = 'Vantorel.ini'
    FileLocation = WindowsPath
  end
  object timerWait: TTimer
    Enabled = False
    Interval = 250
    OnTimer = timerWaitTimer
  end
end
