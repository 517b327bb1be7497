object frmOops: TfrmOops
  Left = 300
  Top = 250
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Oops!'
  ClientHeight = 136
  ClientWidth = 324
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 8
    Top = 8
    Width = 75
    Height = 119
    AutoSize = True
    Picture.Data = 'OOPSPICTURE'
  end
  object memo: TCDKReadOnlyMemo
    Left = 96
    Top = 8
    Width = 223
    Height = 87
    TabStop = False
    Alignment = taCenter
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
  end
  object btnOk: TBitBtn
    Left = 169
    Top = 101
    Width = 79
    Height = 30
    TabOrder = 0
    OnClick = btnOkClick
    Kind = bkOK
  end
end
