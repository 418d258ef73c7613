// Anchor for the game library; game behaviours register themselves from their own files.
