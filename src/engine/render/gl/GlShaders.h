/*
 * Holds the renderer's shader texts as constants, with two helpers that turn one text into several
 * programs by slipping #define lines into it. Depth is drawn first: kDepthVertex fills the shadow
 * map from the light's view, then kMeshVertex hands the same light-space position to
 * kMeshFragment, which looks it up in that map. Vertex and fragment texts meet through the names
 * and types of their out and in variables. Both particle texts therefore need the same defines:
 * with POINT_SPRITE in the fragment text alone, vExtent would have no source and the program would
 * not link.
 */
#pragma once

#include <initializer_list>
#include <string>

// GLSL ES 3.00 sources of the renderer's programs. Attribute locations are fixed so one
// vertex layout serves the lit, depth and particle programs.
namespace engine::glsl {

// Mesh vertex: 0 position, 1 normal, 2 uv. Per instance: 3..6 model matrix columns,
// 7 colour, 8 emission (rgb colour, a ratio).
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
// Per instance: flat, so the rasteriser sets up no gradients for them.
flat out vec4 vColor;
flat out vec4 vEmission;
out vec4 vShadowPos;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Cubes scale uniformly; for the odd stretched mesh the adjugate keeps normals upright.
    mat3 m = mat3(model);
    mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = normalMatrix * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission;
    vShadowPos = uLightViewProj * world;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// uToLight must be of unit length, as its dot product with the normal is used as the cosine.
// Positions outside the shadow map count as lit. The depth bias grows as light grazes the surface,
// to stop self-shadowing: 0.0006 facing the light, 0.00155 at ndl 0.5. Surfaces turned away skip
// the lookup, having no direct light to lose. Emission comes after lighting, so unlit meshes glow
// too, and its alpha pulls the colour towards white. Fog comes last and is squared: with a range
// of 20 to 60, distance 40 gives 0.5 and a weight of 0.25.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec4 vShadowPos;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uCameraPos;
uniform int uUnlit;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float ShadowFactor(float ndl) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef FLOOR
    // Every caster stands above a floor, or sinks a little into it: wherever the map holds
    // any caster at all, the floor is in shadow. So the floor compares against the map's far
    // end (its clear value) rather than its own depth, which also shadows the foot of a caster
    // whose bottom lies below the floor.
    float z = 0.99999;
#else
    float z = p.z - mix(0.0025, 0.0006, ndl);
#endif
    // Two hardware-filtered comparisons a diagonal texel apart: each blends 2x2 texels, so
    // the edge softens over about two texels. (Four looked the same on the cubes and cost the
    // rasteriser a tenth of its frame.)
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, z));
    return lit * 0.5;
}

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uTexture, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
    vec3 color;
    if (uUnlit != 0) {
        color = albedo.rgb;
    } else {
#ifdef FLOOR
        vec3 n = vec3(0.0, 1.0, 0.0);  // floors are horizontal sheets facing up
#else
        vec3 n = normalize(vNormal);
#endif
        float ndl = max(dot(n, uToLight), 0.0);
        float shadow = ndl > 0.0 && uShadowStrength > 0.0 ? mix(1.0, ShadowFactor(ndl), uShadowStrength) : 1.0;
        vec3 viewDir = normalize(uCameraPos - vWorld);
        vec3 halfway = normalize(uToLight + viewDir);
#ifdef FLOOR
        float specular = 0.0;  // a matte floor: its highlight moved no pixel by 2/255
#else
        float specular = pow(max(dot(n, halfway), 0.0), 48.0) * 0.25 * ndl;
#endif
        // Sky from above, a little bounce from the ground below.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color = albedo.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * specular * shadow;
    }
    color += vEmission.rgb;
    color = mix(color, vec3(1.0), clamp(vEmission.a, 0.0, 1.0));
    float fog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color, albedo.a);
}
)";

// The transform has to stay the one behind vShadowPos in kMeshVertex: ShadowFactor compares depths
// from both, so a change to one alone would detach shadows from their casters. The two group the
// matrix product differently and may round differently, which the bias in ShadowFactor also
// absorbs. Locations 1, 2, 7 and 8 are simply not read here, so the lit pass's buffers fit
// unchanged.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth only into the shadow map.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Particles: each corner (location 0, -0.5..0.5) with its particle's 9 (xyz centre, w size)
// and 10 (colour; a negative alpha marks an added particle), spread along the camera's right
// and up. POINT_SPRITE: one vertex a particle, drawn as a point whose square is the one the
// quad would cover (the quad faces the camera, so it projects to a square of side
// size * uPointScale / w).
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 9) in vec4 iPositionSize;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uPointScale;
#ifdef POINT_SPRITE
flat out float vExtent;
#else
out vec2 vUv;
#endif
flat out vec4 vColor;
void main() {
    float extent = 1.0;  // the share of the particle's size that is drawn
#ifdef SOFT_SPOT
    // The spot fades to nothing at the quad's half width: the quad shrinks to the radius where
    // it still changes a pixel by more than 1.5/255 (a blended spot by its alpha, an added
    // one by its alpha times its brightest channel), and the corners beyond the round spot
    // are never filled. Faint and added spots are most of the particle pixels.
    float reach = abs(iColor.a) * (iColor.a < 0.0 ? max(max(iColor.r, iColor.g), iColor.b) : 1.0);
    float y = (1.5 / 255.0) / max(clamp(reach, 0.0, 1.0), 1e-6);
    // The falloff is smoothstep(0, 1, 1 - r): solve it for r.
    extent = y >= 1.0 ? 0.0 : 0.5 + sin(asin(1.0 - 2.0 * y) / 3.0);
#endif
    vColor = iColor;
#ifdef POINT_SPRITE
    vExtent = extent;
    gl_Position = uViewProj * vec4(iPositionSize.xyz, 1.0);
    gl_PointSize = iPositionSize.w * extent * uPointScale / gl_Position.w;
    // Nothing to draw: a point would still fill one pixel, so it goes outside the view.
    if (extent <= 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#else
    vec2 corner = aCorner * extent;
    vec3 world = iPositionSize.xyz + (uRight * corner.x + uUp * corner.y) * iPositionSize.w;
    vUv = corner + 0.5;
    gl_Position = uViewProj * vec4(world, 1.0);
#endif
}
)";

// The output expects blending that adds the fragment to the background times one minus its alpha.
// Colour (1, 0.5, 0) with alpha 0.5 on a white texel leaves as (0.5, 0.25, 0, 0.5) and halves what
// is behind; with alpha -0.5 it leaves as (0.5, 0.25, 0, 0) and only adds. vExtent undoes the
// shrinking of a point: at extent 0.6 its left edge is uv 0.2, not 0, so the spot keeps its size
// instead of being squeezed into the smaller square. The spot's alpha factor is 1 at the centre,
// 0.5 halfway out and 0 at the rim.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
#ifdef POINT_SPRITE
flat in float vExtent;
#else
in vec2 vUv;
#endif
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
// One blend state for blended and added particles alike, premultiplied: the colour leaves
// multiplied by its alpha, and an added particle (negative alpha) leaves alpha 0, so it adds
// to what is behind without covering it. Colour and alpha are clamped as the framebuffer
// clamps a fragment before blending. SOFT_SPOT: a round spot worked out here, no texture (a
// separate program: the software rasteriser runs both sides of a branch).
void main() {
#ifdef POINT_SPRITE
    // The quad's uv over the drawn share of it; gl_PointCoord runs down the square, uv up.
    vec2 uv = 0.5 + (vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y) - 0.5) * vExtent;
#else
    vec2 uv = vUv;
#endif
    float alpha = abs(vColor.a);
    vec3 rgb = vColor.rgb;
#ifdef SOFT_SPOT
    float r = length(uv - 0.5) * 2.0;
    float a = clamp(1.0 - r, 0.0, 1.0);
    alpha *= a * a * (3.0 - 2.0 * a);
#else
    vec4 t = texture(uTexture, vec2(uv.x, 1.0 - uv.y));
    rgb *= t.rgb;
    alpha *= t.a;
#endif
    alpha = clamp(alpha, 0.0, 1.0);
    fragColor = vec4(clamp(rgb, 0.0, 1.0) * alpha, vColor.a < 0.0 ? 0.0 : alpha);
}
)";

// Camera-facing effect triangles (trails, lines, 3D text) and the UI: position, uv, colour.
inline constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Colour leaves without being multiplied by alpha, unlike in kParticleFragment, so the blend state
// must do that, or the soft edges would not show. Across a ribbon v runs from 0 to 1 and the fade
// is 1 at v 0.5, 0.75 at v 0.25 and 0 at either side. The texture is sampled even for untextured
// ribbons, so a white one has to be bound to leave the vertex colour as it is.
inline constexpr const char* kEffectFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoftEdges;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uSoftEdges != 0) {
        // Untextured ribbons: bright core, soft sides.
        float d = abs(vUv.y * 2.0 - 1.0);
        c.a *= 1.0 - d * d;
    }
    fragColor = c;
}
)";

// The source with `#define NAME` after its version line: one program text, several variants.
inline std::string WithDefine(const char* source, const char* name) {
    std::string s(source);
    // GLSL ES wants #version on the very first line, so the define goes just behind that line's
    // newline: for "#version 300 es" the newline is at 15 and the insert at 16. The source must
    // therefore open with its version line.
    const std::size_t line = s.find('\n') + 1;
    return s.insert(line, std::string("#define ") + name + "\n");
}

// Variant `bits` of a program text: the define names[i] for each bit i set.
inline std::string WithDefines(const char* source, int bits, std::initializer_list<const char*> names) {
    std::string s(source);
    // The mask walks along with the names: with names A and B, bits 2 skips A and defines B, bits
    // 3 defines both, and bits 0 returns the text unchanged. Bits beyond the last name are
    // ignored.
    int bit = 1;
    for (const char* name : names) {
        // Passing s's own buffer works because WithDefine copies it before s is assigned. Each
        // define lands directly under the version line, so later names end up above earlier ones;
        // that is harmless while no define depends on another.
        if (bits & bit) s = WithDefine(s.c_str(), name);
        bit <<= 1;
    }
    return s;
}

}  // namespace engine::glsl
