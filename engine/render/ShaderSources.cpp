/*
 * Holds the GLSL text for drawing surfaces, shadow depth, the sky and the final image. Surface and
 * present sources test macros such as MODE and ANTIALIAS without defining them, so each build must
 * insert values after the #version line. The surface vertex stage places vertices, widens
 * billboards and ribbons towards the camera and squares vertex colours; its fragment stage adds
 * light and fog in linear values, then takes a square root for display. The shadow pair writes the
 * kind of depth that sunShadow compares against. Varyings link by name and type, so both stages of
 * a pair must change together.
 */
#include "engine/render/ShaderSources.hpp"

namespace engine::shaders {

// Variants are compiled from defines (see SurfaceVariant): MODE (0 lit,
// 1 unlit, 2 billboard or ribbon, 4 contact shadow), SHADOWS, SOFT_PARTICLE, GLOSS (0 matte, 1 highlight, 2 highlight and mirrored sky),
// FOG (0 none, 1 linear, 2 exponential, 3 exponential squared).
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uRibbon;  // effects: 0 billboards, 1 ribbons (one program: they are few pixels)

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#if SHADOWS
out vec4 vShadow;
#endif

void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec2 uv = aUv;
#if MODE == 2
  if (uRibbon == 0) {
    // aNormal: corner (x, y) and size (z); the centre sits in aPosition.
    world += (uCameraRight * aNormal.x + uCameraUp * aNormal.y) * aNormal.z;
  } else {
    // aNormal: the line's direction; aUv.y: signed half width.
    vec3 along = normalize(mat3(uModel) * aNormal + vec3(1e-6));
    vec3 side = cross(along, normalize(uCameraPosition - world));
    float len = length(side);
    side = len > 1e-5 ? side / len : vec3(0.0, 1.0, 0.0);
    world += side * aUv.y;
    uv = vec2(aUv.x, aUv.y > 0.0 ? 1.0 : 0.0);
  }
  vec3 normal = normalize(uCameraPosition - world);
#else
  vec3 normal = normalize(uNormalMatrix * aNormal);
#endif
  vWorld = world;
  vNormal = normal;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);  // to linear (gamma 2)
  vUv = uv;
#if SHADOWS
  vShadow = uShadowMatrix * vec4(world + normal * 0.05, 1.0);
#endif
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The light arrays have 8 entries, like kMaxLights, so uLightCount must not exceed that. A light
// at half its range has k = 0.5 and adds a quarter of its colour, before the angle terms. A spot's
// inner half angle must be smaller than its outer one, as smoothstep needs its first edge below
// its second. Points outside the shadow map count as lit, and shadows fade over the outer twelfth
// of it: p.x = 0.04 gives fade 0.48. Smoothness 0.5 gives a highlight exponent of 64, and 1 gives
// 1024. Fog is mixed in before the square root because uFogColor is linear.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
#if SHADOWS
in vec4 vShadow;
#endif

uniform vec4 uAlbedo;  // albedo times tint, linear
uniform vec3 uEmission;
uniform float uSmoothness;
uniform sampler2D uTexture;

uniform vec3 uCameraPosition;
// Colours arrive linear (the renderer squares them once on the CPU).
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;

uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density

uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz, w = range
uniform vec4 uLightColor[8];     // rgb * intensity, w = 1 for a spot
uniform vec4 uLightDirection[8]; // spot axis, w = cos(outer half angle)
uniform float uLightInner[8];    // cos(inner half angle)

out vec4 fragColor;

#if SHADOWS
float sunShadow(vec3 n) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - clamp(dot(n, uSunDirection), 0.0, 1.0));
  float z = p.z - bias;
  float o = uShadowTexel * 0.75;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
  s *= 0.25;
  // Fade out towards the edge of the shadowed area so its border never shows.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, mix(1.0, s, uShadowStrength), fade);
}
#endif

#if MODE == 0
// A loop runs only as often as its uniform count says, so draws no light reaches pay nothing.
vec3 localLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float dist = length(toLight);
    float range = uLightPosition[i].w;
    vec3 l = toLight / max(dist, 1e-4);
    float k = max(1.0 - dist / range, 0.0);
    float atten = k * k;
    if (uLightColor[i].w > 0.5) {
      float c = dot(-l, uLightDirection[i].xyz);
      atten *= smoothstep(uLightDirection[i].w, uLightInner[i], c);
    }
    sum += uLightColor[i].rgb * atten * max(dot(n, l), 0.0);
  }
  return sum;
}
#endif

// 1 near, 0 fully in the fog.
float fogFactor() {
#if FOG == 0
  return 1.0;
#else
  float d = length(vWorld - uCameraPosition);
#if FOG == 1
  return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
#elif FOG == 2
  return exp(-uFogParams.z * d);
#else
  return exp(-pow(uFogParams.z * d, 2.0));
#endif
#endif
}

void main() {
  vec4 base = uAlbedo * vColor;
  // Untextured materials sample a white texel: one variant fewer for each look.
  base *= texture(uTexture, vUv);
#if MODE == 2 && SOFT_PARTICLE
  float r = length(vUv * 2.0 - 1.0);
  base.a *= clamp(1.0 - r, 0.0, 1.0) * 1.6;
#endif
#if MODE == 4
  // Rounded rectangle: full over the inner 70 %, fading over the rest of each axis.
  vec2 q = max(abs(vUv * 2.0 - 1.0) - 0.7, 0.0) / 0.3;
  float a = 1.0 - smoothstep(0.0, 1.0, length(q));
  fragColor = vec4(0.0, 0.0, 0.0, base.a * a * fogFactor());
#else
  vec3 albedo = base.rgb;
#if MODE == 0
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uSunDirection), 0.0);
#if SHADOWS
  float shadow = sunShadow(n);
#else
  float shadow = 1.0;
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + uSunColor * diffuse * shadow + localLights(n));
#if GLOSS >= 1
  vec3 v = normalize(uCameraPosition - vWorld);
  vec3 h = normalize(uSunDirection + v);
  float gloss = exp2(2.0 + uSmoothness * 8.0);
  color += uSunColor * pow(max(dot(n, h), 0.0), gloss) * uSmoothness * shadow * 0.5;
#if GLOSS >= 2
  // Sky and ground mirrored in glossy paint and glass, strongest at grazing angles.
  vec3 r = reflect(-v, n);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 mirrored = mix(uAmbientGround, uAmbientSky * 1.5, smoothstep(-0.15, 0.35, r.y));
  color = mix(color, mirrored, fresnel * uSmoothness * uSmoothness);
#endif
#endif
#else
  vec3 color = albedo;
#endif
  color += uEmission;
#if FOG != 0
  color = mix(uFogColor, color, fogFactor());
#endif
  // Back to display values; gamma 2 keeps this a square root, cheap on software GL.
  fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
#endif
}
)";

// Reads attribute 0 alone, the same slot as in the surface shader, so one vertex layout serves
// both. uLightViewProjection leads to clip space, from -1 to 1, while uShadowMatrix in the surface
// shader must lead to 0 to 1, the range sunShadow tests: clip x = -1 corresponds to p.x = 0.
// uModel has to be the one used for the visible draw, or the shadow separates from its object.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// The body is empty because the rasteriser writes depth by itself and there is no colour to
// output. Nothing is discarded either, so a surface with a see-through texture would cast the
// shadow of its whole mesh.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Positions come from gl_VertexID, so it is drawn as three vertices without any attributes. Ids 0,
// 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle whose visible part is exactly the screen.
// With z equal to w the depth is 1, so against a depth buffer cleared to 1 a GL_LESS test would
// reject every pixel, while GL_LEQUAL lets it through.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to the far plane, and the camera position is subtracted to get a view
// direction. The square root brings the zenith colour in quickly: at y = 0.25 the mix is already
// half zenith. Below the horizon the ground colour is complete at y = -1/6. With uSunSize 1 the
// disc is full within about 1.1 degrees of the sun and gone at about 2; the size must be above 0
// to keep the smoothstep edges apart. There is no square root at the end, so colours here are
// display values, unlike the linear ones of the surface shader.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float y = dir.y;
  vec3 color = y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(clamp(y, 0.0, 1.0)))
                        : mix(uSkyHorizon, uSkyGround, clamp(-y * 6.0, 0.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
  // Horizon haze: a band that thickens into the fog's colour (so far
  // buildings melt into it) and glows on the sun's side.
  float haze = exp(-abs(y) * 10.0);
  color = mix(color, uHaze, haze * 0.7);
  color += uSunColor * haze * s4 * 0.18;
  float disc = smoothstep(1.0 - 0.0006 * uSunSize, 1.0 - 0.0002 * uSunSize, sun);
  color += uSunColor * (disc * 0.9 + s8 * s4 * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders

namespace engine::shaders {

// Uses the sky's three-vertex triangle, with uv running to 2 at the far corners so that the
// visible part spans 0 to 1. In the fragment stage uTexel must be one over the scene target's
// size, not the window's. For a bright top and dark bottom (luma 1 and 0), dir starts as (-2, 0),
// along the edge; reduce is 0.0625, so scaling gives -32, clamped to -8 texels, and the outer
// samples land 4 texels to each side. The contrast threshold grows with brightness: at hi = 0.8 a
// difference below 0.1 is left alone.
const char* const kPresentVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Edge smoothing in one pass: four diagonal neighbours give the luma gradient,
// the blur runs along the edge (across the gradient), and the wider blur is
// kept only if it stays within the local luma range. Flat areas leave early,
// which is most of a frame. Without ANTIALIAS it is a plain upscale.
const char* const kPresentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one texel of the scene target
out vec4 fragColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec3 centre = texture(uScene, vUv).rgb;
#if !ANTIALIAS
  fragColor = vec4(centre, 1.0);
#else
  float topLeft = luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float topRight = luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float bottomLeft = luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float bottomRight = luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float mid = luma(centre);
  float lo = min(mid, min(min(topLeft, topRight), min(bottomLeft, bottomRight)));
  float hi = max(mid, max(max(topLeft, topRight), max(bottomLeft, bottomRight)));
  if (hi - lo < max(0.04, hi * 0.125)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 dir = vec2(-((topLeft + topRight) - (bottomLeft + bottomRight)),
                  (topRight + bottomRight) - (topLeft + bottomLeft));
  float reduce = max((topLeft + topRight + bottomLeft + bottomRight) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
  vec3 wide = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float wideLuma = luma(wide);
  fragColor = vec4(wideLuma < lo || wideLuma > hi ? near : wide, 1.0);
#endif
}
)";

}  // namespace engine::shaders
