object frmAbout: TfrmAbout
  Left = 262
  Top = 196
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'About...'
  ClientHeight = 192
  ClientWidth = 379
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object RzLabel1: TRzLabel
    Left = 5
    Top = 71
    Width = 169
    Height = 34
    Caption = 'Vantorel'
    Font.Color = clBlack
    Font.Height = -29
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
    TextStyle = tsRaised
  end
  object RzLabel3: TRzLabel
    Left = 33
    Top = 101
    Width = 107
    Height = 13
    Caption = 'Version 1.2c for Delphi'
  end
  object aniSide: TAnimated
    Left = 298
    Top = 0
    Width = 82
    Height = 192
    BitMap.Data = 'ANISIDE'
    FrameCount = 10
    Interval = 50
    Frame = 0
    Play = False
    Reverse = False
    Loop = False
    TransparentColor = clLime
  end
  object aniTop: TAnimated
    Left = 0
    Top = 0
    Width = 299
    Height = 52
    BitMap.Data = 'ANITOP'
    FrameCount = 8
    Interval = 50
    Frame = 0
    Play = False
    Reverse = True
    Loop = False
    TransparentColor = clRed
  end
  object btnOk: TBitBtn
    Left = 2
    Top = 161
    Width = 75
    Height = 29
    TabOrder = 0
    Kind = bkOK
  end
  object Timer1: TTimer
    Interval = 2000
    OnTimer = Timer1Timer
  end
  object Timer2: TTimer
    Interval = 1700
    OnTimer = Timer2Timer
  end
end
