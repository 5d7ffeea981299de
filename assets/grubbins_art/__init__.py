"""Placeholder art and sound for Grubbins, drawn and synthesized from assets/manifest.txt."""
