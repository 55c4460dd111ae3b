"""Shared helpers for the art generator (run with /usr/bin/python3).

  png.write_png / read_png     straight-alpha RGBA numpy arrays <-> PNG files
  io.atomic_write              write through a temporary file, then rename
  plist.write_plist            deterministic XML property lists
  canvas                       cairo <-> numpy, gradients, outlined text, shadows,
                               glow and the shared button / panel / gold-trim look
  paint                        the palette and painting helpers every generator draws with
  sheet.write_sheet            trim, pack (MaxRects, rotation) and write a sheet
  sheet_reader.read_sheet      rebuild every frame of a sheet, as the game loads it
  errors.ResourceError         raised with the name of what could not be made
"""
