object Form_ODAMsg: TForm_ODAMsg
  Left = 246
  Top = 207
  ActiveControl = Msg
  BorderStyle = bsNone
  Caption = 'ODA'
  ClientHeight = 65
  ClientWidth = 340
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PanelBckGr: TPanel
    Left = 0
    Top = 0
    Width = 341
    Height = 65
    BevelOuter = bvNone
    Color = clActiveCaption
    TabOrder = 0
    object PanelFrGr: TPanel
      Left = 5
      Top = 5
      Width = 331
      Height = 55
      BevelInner = bvLowered
      TabOrder = 0
      object Msg: TPanel
        Left = 15
        Top = 15
        Width = 301
        Height = 25
        BevelOuter = bvLowered
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 0
      end
    end
  end
end
