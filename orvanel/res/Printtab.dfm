object Form_PrintTable: TForm_PrintTable
  Left = 150
  Top = 120
  Width = 500
  Height = 330
  Caption = 'Orvanel V3.0'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  PixelsPerInch = 96
  TextHeight = 16
  object SpeedButtonPrint: TSpeedButton
    Left = 392
    Top = 72
    Width = 92
    Height = 50
    Hint = 'Print selected table(s)'
    Caption = '&Print Table(s)'
    Enabled = False
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Glyph.Data = 'PRINTGLYPH'
    Layout = blGlyphTop
    NumGlyphs = 2
    ParentFont = False
    Spacing = 2
    OnClick = SpeedButtonPrintClick
  end
  object SpeedButtonConfig: TSpeedButton
    Left = 392
    Top = 126
    Width = 92
    Height = 50
    Hint = 'Configurations'
    Caption = '&Configure'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Glyph.Data = 'CONFIGGLYPH'
    Layout = blGlyphTop
    ParentFont = False
    Spacing = 2
    OnClick = SpeedButtonConfigClick
  end
  object SpeedButtonEnde: TSpeedButton
    Left = 392
    Top = 234
    Width = 92
    Height = 50
    Hint = 'Leave the program'
    Caption = '&Exit'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Glyph.Data = 'EXITGLYPH'
    Layout = blGlyphTop
    NumGlyphs = 2
    ParentFont = False
    Spacing = 2
    OnClick = SpeedButtonEndeClick
  end
  object BDEpicture: TImage
    Left = 440
    Top = 8
    Width = 16
    Height = 11
    AutoSize = True
    Picture.Data = 'BDEPICTURE'
    Visible = False
  end
  object GroupBoxTables: TGroupBox
    Left = 12
    Top = 7
    Width = 370
    Height = 277
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentShowHint = False
    ShowHint = True
    TabOrder = 0
    object LabelTable: TLabel
      Left = 15
      Top = 18
      Width = 164
      Height = 13
      Caption = 'Table(s) to print:'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object LabelActDir: TLabel
      Left = 194
      Top = 18
      Width = 163
      Height = 13
      AutoSize = False
      Caption = 'C:\'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object LabelFilter: TLabel
      Left = 15
      Top = 231
      Width = 164
      Height = 13
      Caption = 'Tabletype:'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object LabelDriveAlias: TLabel
      Left = 193
      Top = 231
      Width = 66
      Height = 13
      Caption = 'Drive / Alias:'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object FilterComboBox1: TFilterComboBox
      Left = 15
      Top = 246
      Width = 165
      Height = 21
      FileList = FileListBox1
      Filter = 'Paradox / DBase|*.db;*.dbf|ASCII|*.txt|All Files|*.*'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      Hint = 'Filter for files'
      ParentFont = False
      TabOrder = 0
    end
    object DirectoryListBox1: TDirectoryListBox
      Left = 193
      Top = 35
      Width = 163
      Height = 194
      DirLabel = LabelActDir
      FileList = FileListBox1
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      Hint = 'Directories at the selected drive/alias'
      IntegralHeight = False
      ItemHeight = 16
      ParentFont = False
      TabOrder = 1
    end
    object DriveComboBox1: TDriveComboBox
      Left = 193
      Top = 247
      Width = 163
      Height = 22
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      Hint = 'Available drives and aliases'
      ParentFont = False
      TabOrder = 2
      OnChange = DriveComboBox1Change
    end
    object ListViewTables: TListView
      Left = 15
      Top = 35
      Width = 164
      Height = 195
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      IconOptions.AutoArrange = True
      LargeImages = ImageListTables
      MultiSelect = True
      ParentFont = False
      PopupMenu = PopupMenuFiles
      ReadOnly = True
      SmallImages = ImageListTables
      TabOrder = 3
      ViewStyle = vsList
      OnChange = ListViewTablesChange
      OnDblClick = SpeedButtonPrintClick
    end
  end
  object FileListBox1: TFileListBox
    Left = 424
    Top = 40
    Width = 29
    Height = 0
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ItemHeight = 16
    Mask = '*.db;*.dbf'
    ParentFont = False
    TabOrder = 1
    OnChange = FileListBox1Change
  end
  object ImageListTables: TImageList
    Bitmap = 'TABLEIMAGES'
  end
  object PopupMenuFiles: TPopupMenu
    object View1: TMenuItem
      Caption = 'View'
      object IconView: TMenuItem
        Caption = 'Icon'
        GroupIndex = 1
        RadioItem = True
        OnClick = IconViewClick
      end
      object ListView: TMenuItem
        Caption = 'List'
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ListViewClick
      end
      object DetailsView: TMenuItem
        Caption = 'Details'
        GroupIndex = 1
        RadioItem = True
        OnClick = DetailsViewClick
      end
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object SelectAllFiles: TMenuItem
      Caption = 'Select All'
      OnClick = SelectAllFilesClick
    end
    object ClearFiles: TMenuItem
      Caption = 'Clear'
      OnClick = ClearFilesClick
    end
  end
  object Table_Prn: TTable
    ReadOnly = True
  end
  object Table_Ref: TTable
    ReadOnly = True
  end
end
