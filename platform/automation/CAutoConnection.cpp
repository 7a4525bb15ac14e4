/*
 * Reads a client's bytes into its frame and sends replies, closing the connection on any socket
 * failure so that later calls see IsClosed.
 */
#include <automation/CAutoConnection.h>

#include <automation/CAutoException.h>
#include <automation/CAutoReply.h>

namespace
{
// A result that cannot travel still answers the call, as an error.
std::string Message(const CAutoReply& reply)
{
    std::string message;
    try
    {
        message = reply.Encode();
    }
    catch (const CAutoException& e)
    {
        // A reply whose encoding throws is replaced by an error reply with the same id, carrying
        // the exception's code and message.
        return CAutoReply::Error(reply.m_nId, e.GetCode(), e.GetMessage()).Encode();
    }
    // An oversize reply becomes a kProtocol error, since the reading side refuses any length above
    // kMaxMessage and its stream would then end.
    if (message.size() > CAutoFrame::kMaxMessage)
        return CAutoReply::Error(reply.m_nId, CAutoException::kProtocol,
                                 L"应答的大小" + std::to_wstring(message.size()) + L"字节超过上限" +
                                     std::to_wstring(CAutoFrame::kMaxMessage) + L"字节")
            .Encode();
    return message;
}
}

bool CAutoConnection::ReadAvailable()
{
    std::string bytes;
    CAutoSocket::Status status = m_socket.Receive(bytes, 0);
    // Bytes are appended before the status is checked; on a close or failure, Close then discards
    // them with the frame.
    m_frame.Append(bytes.data(), bytes.size());
    if (status == CAutoSocket::kClosed || status == CAutoSocket::kFailed)
    {
        Close();
        return false;
    }
    return true;
}

bool CAutoConnection::Send(const CAutoReply& reply)
{
    if (IsClosed())
        return false;
    if (m_socket.Send(CAutoFrame::Encode(Message(reply)), kReplyTimeoutMs) != CAutoSocket::kOk)
    {
        Close();
        return false;
    }
    return true;
}
