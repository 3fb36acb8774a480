#pragma once
// Everything the game uses of the engine, in namespace engine. Game code includes only this file.
// Each module adds its headers in its own block below.

// --- Core: objects, containers, values -----------------------------------------------------------
#include "Engine/Base/ccGLTypes.h"
#include "Engine/Base/CCMacros.h"
#include "Engine/Base/CCObject.h"
#include "Engine/Base/CCAutoreleasePool.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCSet.h"
#include "Engine/Base/CCString.h"
#include "Engine/Base/CCInteger.h"
#include "Engine/Base/CCFloat.h"
#include "Engine/Base/CCDouble.h"
#include "Engine/Base/CCBool.h"

// --- Core: geometry and value types --------------------------------------------------------------
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/CCPointExtension.h"
#include "Engine/Geometry/CCAffineTransform.h"
#include "Engine/Geometry/ccTypes.h"

// --- Core: rendering seam ------------------------------------------------------------------------
#include "Engine/Render/Renderer.h"
#include "Engine/Render/NullRenderer.h"

// --- Core: nodes, layers, scenes ----------------------------------------------------------------
#include "Engine/Nodes/CCNode.h"
#include "Engine/Nodes/CCRGBAProtocol.h"
#include "Engine/Nodes/CCNodeRGBA.h"
#include "Engine/Nodes/CCLayer.h"
#include "Engine/Nodes/CCScene.h"
#include "Engine/Nodes/CCLabelProtocol.h"

// --- Core: scheduler and actions -----------------------------------------------------------------
#include "Engine/Scheduler/CCScheduler.h"
#include "Engine/Actions/CCAction.h"
#include "Engine/Actions/CCActionManager.h"
#include "Engine/Actions/CCActionInterval.h"
#include "Engine/Actions/CCActionInstant.h"
#include "Engine/Actions/CCActionEase.h"

// --- Core: director and input --------------------------------------------------------------------
#include "Engine/Director/CCDirector.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Director/CCTransition.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Input/CCTouchDelegate.h"
#include "Engine/Input/CCTouchDispatcher.h"
#include "Engine/Input/CCKeypadDispatcher.h"

// --- Core: menus ---------------------------------------------------------------------------------
#include "Engine/Menus/CCMenu.h"
#include "Engine/Menus/CCMenuItem.h"

// --- Core: files ---------------------------------------------------------------------------------
#include "Engine/Files/AtomicFile.h"
#include "Engine/Files/CCFileUtils.h"
#include "Engine/Files/CCPlistReader.h"

// --- Drawing side (textures, sprites, labels, particles, audio, HTTP) ----------------------------
#include "Engine/Render/GLShaders.h"
#include "Engine/Render/MatrixStack.h"
#include "Engine/Render/GLRenderer.h"
#include "Engine/Render/CCGLProgram.h"
#include "Engine/Render/CCGLFacade.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Sprites/CCSpriteFrameCache.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"
#include "Engine/Sprites/SpriteStack.h"
#include "Engine/Sprites/CCAnimation.h"
#include "Engine/Sprites/CCProgressTimer.h"
#include "Engine/Labels/CCLabelBMFont.h"
#include "Engine/Particles/CCParticleSystem.h"
#include "Engine/Particles/CCParticleBatchNode.h"
#include "Engine/Audio/SimpleAudioEngine.h"
#include "Engine/Network/CCHttpRequest.h"
#include "Engine/Network/CCHttpResponse.h"
#include "Engine/Network/CCHttpClient.h"
#include "Engine/Desktop/CCApplication.h"
