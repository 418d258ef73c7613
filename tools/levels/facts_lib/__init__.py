"""The level facts tool's parts: reading a map (mapread), the wizards' jumps (jumps), the places
the hero can stand (surfaces), the shape figures (shape) and the targets a level is held to
(targets)."""
