"""The game's fonts: which free fonts stand in for its three typefaces, and
the bitmap fonts drawn from them."""
