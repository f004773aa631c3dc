package org.quarrysiege.game;

import org.libsdl.app.SDLActivity;

/** SDL's activity, loading the game's native library and the SDL libraries it links. */
public class QuarrySiegeActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
